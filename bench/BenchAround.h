#pragma once

#include <benchmark/benchmark.h>
#include <optional>

// The benchmark programs share one main() (bench_main.cpp): it makes the
// application object (a QCoreApplication over the models; over the views the
// input-event recorder's, off screen unless a platform is named), runs the
// registered benchmarks and returns 0. A program that does more around the
// run defines one object of a BenchAround subclass at namespace scope.
class BenchAround {
public:
    BenchAround();
    virtual ~BenchAround();
    BenchAround(const BenchAround&) = delete;
    BenchAround& operator=(const BenchAround&) = delete;

    // With the application made, before the benchmarks see the arguments: a
    // status ends the program there (a program's own modes).
    virtual std::optional<int> before(int argc, char** argv);
    // The reporter of the run; none: the console's.
    virtual benchmark::BenchmarkReporter* reporter();
    // After the run: the program's summary lines.
    virtual void after();

    // The program's own, if it defines one.
    static BenchAround* program();
};
