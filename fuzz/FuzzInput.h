#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Reads a fuzz input as a few leading choices and then the rest as text.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    // The next byte, or 0 once the input is spent.
    uint8_t byte() {
        if (at_ >= size_)
            return 0;
        return data_[at_++];
    }

    bool flag() { return (byte() & 1) != 0; }

    // A value in 0...count-1.
    int choice(int count) { return count <= 0 ? 0 : byte() % count; }

    // Up to `bytes` of the remaining input, as raw bytes.
    QByteArray bytes(size_t bytes) {
        const size_t n = bytes < size_ - at_ ? bytes : size_ - at_;
        QByteArray out(reinterpret_cast<const char*>(data_ + at_), static_cast<qsizetype>(n));
        at_ += n;
        return out;
    }

    QByteArray rest() { return bytes(size_ - at_); }
    // The rest as UTF-8, invalid sequences replaced as Qt replaces them.
    QString restText() { return QString::fromUtf8(rest()); }

    size_t remaining() const { return size_ - at_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};
