/*
 * Makes random keys and encrypts with AES-128-CBC through OpenSSL's EVP calls, whose context is
 * freed on each way out.
 */
#include "platform/runtime/aes.h"

#include <QRandomGenerator>

#include <memory>

#include <openssl/evp.h>

namespace KAesEncrypt {
namespace {

const uchar* bytes(const QByteArray& data)
{
    return reinterpret_cast<const uchar*>(data.constData());
}

} // namespace

QByteArray generateAesKey(int size)
{
    QByteArray key(size, '\0');
    // One draw for each byte: the cast keeps the low 8 of the 32 bits that generate() returns.
    for (char& byte : key)
        byte = static_cast<char>(QRandomGenerator::system()->generate());
    return key;
}

QString aesEncryptCBCMode(const QByteArray& plain, const QByteArray& key, const QByteArray& iv)
{
    if (key.size() != kBlockSize || iv.size() != kBlockSize)
        return {};
    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so one spare block is enough: 20 bytes of text become 32, and 16
    // become 32 too.
    QByteArray cipher(plain.size() + kBlockSize, '\0');
    auto* out = reinterpret_cast<uchar*>(cipher.data());
    int bodySize = 0;
    int tailSize = 0;
    const bool done = context && EVP_EncryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, bytes(key), bytes(iv))
                      && EVP_EncryptUpdate(context.get(), out, &bodySize, bytes(plain), plain.size())
                      && EVP_EncryptFinal_ex(context.get(), out + bodySize, &tailSize);
    // For 20 bytes bodySize is 16 and tailSize 16, which gives 44 characters of Base64. Even empty
    // text yields one padded block, so an empty result always means failure.
    return done ? QString::fromLatin1(cipher.left(bodySize + tailSize).toBase64()) : QString();
}

} // namespace KAesEncrypt
