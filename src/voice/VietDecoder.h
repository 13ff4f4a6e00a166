#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <QByteArray>
#include <QString>
#include <array>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// Where the recognizer program lies and the digests it may have. The product
// makes this only from the program's place beside the tutor and the digest
// pinned at build time (`product()`); tests make their own.
struct RecognizerProgram {
    using Digest = std::array<unsigned char, 32>;

    std::string path;
    std::vector<Digest> digests;

    static std::optional<RecognizerProgram> product();
    // 64 hexadecimal characters; nothing for anything else.
    static std::optional<Digest> digestFromHex(const std::string& hex);
};

// Runs the Vietnamese recognizer program once: 16 kHz 16-bit mono PCM on its
// standard input, one line of text back on its standard output. One decoder
// serves one decode; `run` blocks its thread (never call it on the main
// thread) while `submit` and `cancel` may come from any other thread.
class VietDecoder {
public:
    using Clock = std::chrono::steady_clock;
    using Instant = Clock::time_point;

    static constexpr qsizetype minimumBytes = 3200;
    static constexpr qsizetype maximumBytes = 640000;

    // The product's recognizer (nothing to run when it has no place).
    VietDecoder();
    explicit VietDecoder(std::optional<RecognizerProgram> program);
    ~VietDecoder();
    VietDecoder(const VietDecoder&) = delete;
    VietDecoder& operator=(const VietDecoder&) = delete;

    // Takes the payload once: an even byte count in 3200...640000.
    bool submit(const QByteArray& pcm);
    // The program's line, or nothing. Runs at most once per decoder.
    std::optional<QString> run(Instant until);
    std::optional<QString> run();  // until now + 20 s
    // Drops the payload and kills a running program; a later submit is refused.
    void cancel();
    bool running() const;

    // The checks of a reply: exit status 0, 2...1024 bytes ending in one line
    // feed, valid UTF-8 with no control, format or line-separator character.
    static std::optional<QString> parse(const QByteArray& output, int32_t status);
    // One decode of the product's recognizer with the default deadline.
    static std::optional<QString> decode(const QByteArray& pcm);

    // The product's recognizer has a place beside the tutor and an entry there.
    static bool installed();
    // The recognizer's place for a tutor executable at `executable`: beside it
    // in "<bundle>.app/Contents/MacOS/", the tutor being "pellax-tutor".
    static std::optional<std::string> siblingOf(const std::string& executable);
    // The file test of the host executable that the trust check reads ahead.
    static bool eligibleHost(const struct stat& status);

private:
    struct Child {
        pid_t pid = -1;
        int pidfd = -1;
    };

    bool aborted() const;
    // The program opened on one descriptor, checked, ready to be executed.
    int trusted(Instant until) const;
    void readAhead(const std::string& folder, Instant until) const;
    bool childRunningLocked() const;

    const std::optional<RecognizerProgram> program_;
    mutable std::mutex lock_;
    bool cancelled_ = false;
    std::optional<Child> child_;
    std::optional<QByteArray> payload_;
    bool submitted_ = false;
    bool started_ = false;
};
