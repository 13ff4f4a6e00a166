/*
 * Constructing a BenchAround subclass object before main() leaves a pointer that main() picks up,
 * so main() need not name the subclass. The hooks then run in the order before(), reporter(),
 * after(); a status from before() skips the other two.
 */
#include "BenchAround.h"

#include <cstdio>
#include <cstdlib>

#ifdef PELLAX_BENCH_VIEWS
#include "platform/gui/InputRecorder.h"
#else
#include <QCoreApplication>
#endif

namespace {

BenchAround*& registered() {
    // Local to the function, so constructors at namespace scope in other files can use it whatever
    // their initialization order.
    static BenchAround* around = nullptr;
    return around;
}

}  // namespace

BenchAround::BenchAround() {
    // Two would each expect to run alone.
    if (registered() != nullptr) {
        std::fprintf(stderr, "a benchmark program defines more than one BenchAround\n");
        std::abort();
    }
    registered() = this;
}

BenchAround::~BenchAround() {
    registered() = nullptr;
}

std::optional<int> BenchAround::before(int, char**) {
    return std::nullopt;
}

benchmark::BenchmarkReporter* BenchAround::reporter() {
    return nullptr;
}

void BenchAround::after() {}

BenchAround* BenchAround::program() {
    return registered();
}

int main(int argc, char** argv) {
#ifdef PELLAX_BENCH_VIEWS
    // Must precede the application object, whose constructor picks the Qt platform plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    RecordingApplication application(argc, argv);
#else
    QCoreApplication application(argc, argv);
#endif
    BenchAround* around = BenchAround::program();
    if (around != nullptr) {
        if (const std::optional<int> status = around->before(argc, argv))
            return *status;
    }
    // Removes the flags it recognizes from argv; anything left over ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (benchmark::BenchmarkReporter* reporter = around != nullptr ? around->reporter() : nullptr)
        benchmark::RunSpecifiedBenchmarks(reporter);
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (around != nullptr)
        around->after();
    return 0;
}
