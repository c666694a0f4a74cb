#pragma once

#include <QByteArray>
#include <QString>

/// AES with 128-bit keys.
namespace KAesEncrypt {

/// The length in bytes of a block, a key and an initialisation vector.
constexpr int kBlockSize = 16;

/// Bytes from the system's secure random source.
QByteArray generateAesKey(int size);

/// CBC with PKCS #7 padding, as Base64 text. Empty when the key or the vector has the wrong length.
QString aesEncryptCBCMode(const QByteArray& plain, const QByteArray& key, const QByteArray& iv);

} // namespace KAesEncrypt
