#pragma once

#include "platform/PcmBuffer.h"

#include <QByteArray>
#include <QString>

// The recorded Vietnamese answer of the signed fixture run: read raw from a
// descriptor (16 kHz mono 16-bit little-endian samples, no header), held to
// one of two pinned digests, and turned into the answer buffer.
namespace SignedInput {

// SHA-256 of data/recordings/short.raw and data/recordings/long.raw. Fixed
// here: nothing at run time changes them.
inline constexpr char shortDigest[] = "22973a58e26edb77955edde11f934d31d0a648e62a7c46ba9cbc2d9e9965f033";
inline constexpr char longDigest[] = "fe09ceb472c2b835c4ba09cc0cec65dc3874df2be6dd9d8d611df6bf64846896";

// One byte more than the recognizer takes, so an over-long input shows.
inline constexpr qsizetype limit = 640001;

// Reads until `limit` bytes have arrived or the input ends; an interrupted
// read is retried, any other error ends the input. Nothing past `limit` is
// read.
QByteArray read(int descriptor);

// Lowercase hexadecimal SHA-256 of the bytes.
QString digest(const QByteArray& bytes);

// The pinned digest for the mode.
QString pinned(bool longer);

// A 16 kHz mono float buffer, sample i being the i-th 16-bit sample / 32768;
// an odd last byte is dropped.
PcmBuffer answer(const QByteArray& bytes);

}  // namespace SignedInput
