/*
 * Checks digests, encodings, RC2, RSA signatures and GUIDs against results from outside the
 * engine: published vectors, and output of the openssl command. Most of that output is stored as
 * constants, so those tests run without the tool. One fixture runs the command itself to make
 * fresh keys and certificates, then reads the files back. Malformed input and wrong keys have to
 * raise CryptoError, while a signature that does not match just gives false.
 */
#include "engine/crypto/Certificate.h"
#include "engine/crypto/CryptoError.h"
#include "engine/crypto/Encoding.h"
#include "engine/crypto/Guid.h"
#include "engine/crypto/Rc2.h"
#include "engine/crypto/RsaKey.h"
#include "engine/storage/FileSystem.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

using namespace Encoding;
using namespace std::string_literals;

TEST(Digest, MatchesThePublishedVectors) {
    EXPECT_EQ(ToLowerHex(Digest::Of(DigestKind::Md5, "abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ToUpperHex(Digest::Of(DigestKind::Sha1, "abc")), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(ToLowerHex(Digest::Of(DigestKind::Sha256, "abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(ToLowerHex(Digest::Of(DigestKind::Sha512, "abc")),
              "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
              "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f");
}

TEST(Encoding, ReadsOnlyValidBase64) {
    // The s suffix keeps embedded zero bytes, which a plain literal would cut short. One byte
    // needs two padding signs, two bytes need one and three bytes none.
    for (const auto& [bytes, text] : {std::pair{""s, ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"\0\xFF\0"s, "AP8A"}}) {
        EXPECT_EQ(ToBase64(bytes), text);
        EXPECT_EQ(FromBase64(text), bytes);
    }
    // White space is skipped around and between groups, so wrapped text decodes as one.
    EXPECT_EQ(FromBase64(" Zm9v\r\nYg==\n"), "foob");
    // Padding may stand just at the end and must complete a group of four. The minus sign belongs
    // to the URL alphabet, which is not accepted.
    for (const char* text : {"Zg=", "Z===", "Zg==Zg==", "Z=g=", "Zm9-", "===="})
        EXPECT_FALSE(TryFromBase64(text)) << text;
}

TEST(Encoding, CountsCharactersInUtf16Units) {
    // The cake lies outside the 16-bit range and takes two UTF-16 units, so it becomes two
    // question marks, while è becomes one.
    EXPECT_EQ(ToAscii("crème 🍰"), "cr?me ??");
    // Low bytes come first: the cake's units D83C and DF70 are written as 3cd8 and 70df.
    EXPECT_EQ(ToLowerHex(ToUtf16LittleEndian("aè🍰")), "6100e8003cd870df");
}

TEST(Rc2, MatchesReferenceCipherTexts) {
    // RFC 2268, with a key shorter than the library's default. The first block of CBC from a zero vector is plain RC2.
    const std::string zeros(8, '\0'), ones(8, '\xFF');
    // Padding lengthens the cipher text beyond the eight bytes of the vector, so only the first
    // block is compared.
    EXPECT_EQ(ToLowerHex(Rc2::Encrypt(ones, ones, zeros).substr(0, 8)), "278b27e42e2f0d49");
    // From "openssl enc -rc2-cbc".
    EXPECT_EQ(ToLowerHex(Rc2::Encrypt("sprinkles", "0123456789abcdef", "abcdefghij")),
              "70d59090d0eee0fe76b4541cc8e2f9d0");
}

TEST(Rc2, DeciphersOnlyWithTheRightKey) {
    // Nine bytes are padded to two blocks of eight, giving 16 bytes of cipher text.
    const std::string cipher = Rc2::Encrypt("sprinkles", "0123456789", "abcdefghij");
    EXPECT_EQ(Rc2::Decrypt(cipher, "0123456789", "abcdefghij"), "sprinkles");
    EXPECT_THROW(Rc2::Decrypt(cipher, "9876543210", "abcdefghij"), CryptoError);
    // Fifteen bytes are not a whole number of blocks.
    EXPECT_THROW(Rc2::Decrypt(cipher.substr(1), "0123456789", "abcdefghij"), CryptoError);
    // The initial vector must fill a block of eight bytes. A longer one is accepted, as the ten
    // letters above show.
    EXPECT_THROW(Rc2::Encrypt("sprinkles", "0123456789", "short"), CryptoError);
}

TEST(RsaKey, VerifiesSignaturesMadeByTheOpensslCommand) {
    const std::string xml = "<RSAKeyValue><Modulus>4mSZLPsM3W75y+8D/WBaP/J7E6bf7/3lrZ+UNqVjxn0qAP7xGmqyeTnK+WzUB/"
                            "qyspmTCFNL/EfIBrqsr2od1OgpaiTxNRj8a0K3IsQHb9uXdpn8vBMAtta6WtKE8NVNz3Xgs2+mtPQY/cE2qWURCch/"
                            "SNMMBBEXNV0GMbnrd6M=</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>";
    const std::string sha256 =
        FromBase64("0axb4YNKhG7e1PfjZ+Fn+4+oxZJgWWBwXj5XKMVLUAy9PLj0bFdAiHjdJZboAYw3HYSZC0lQcV1ZaYL9S/"
                   "LGd5VeZnroGxRFcjFiyrPHWRgKPnB1FjwTzn7LpUs9c6nit4zLwGbb+Tlrth1fQT1HMCj7xgNWCtKvwtp7z0R0AJ8=");
    const std::string sha1 = FromBase64("KEwYcwAEphFh7ium7G9gdMRpJDSod0MSVtRjbDRp4FnWq3mae/"
                                        "bvHzV6lb2j38ZRxHWM2ALtVoaJ5RtUwpGdzL93lfBV01uRBeT6bbpl6a6U9UC5DOqhYc4RPd1EYNTV"
                                        "I/7Nif2Frz8ri7+LP38NvMJysX/nPGeLIzUra6BK2Dk=");
    const RsaKey key = RsaKey::FromXml(xml);

    EXPECT_TRUE(key.Verify(DigestKind::Sha256, "cupcake", sha256));
    EXPECT_TRUE(key.Verify(DigestKind::Sha1, "cupcake", sha1));
    EXPECT_FALSE(key.Verify(DigestKind::Sha256, "Cupcake", sha256));
    // A valid signature fails under another digest kind, since the kind is part of what was
    // signed.
    EXPECT_FALSE(key.Verify(DigestKind::Sha256, "cupcake", sha1));
    // An empty signature counts as a mismatch, not as an error.
    EXPECT_FALSE(key.Verify(DigestKind::Sha256, "cupcake", ""));
    EXPECT_EQ(key.ToXml(), xml);
    // The XML holds the modulus and the exponent alone, and signing needs the private part.
    EXPECT_THROW(key.Sign(DigestKind::Sha256, "cupcake"), CryptoError);
    EXPECT_THROW(RsaKey::FromXml("<RSAKeyValue><Exponent>AQAB</Exponent></RSAKeyValue>"), CryptoError);
}

using KeyFiles = Testing::ManualEngineTest;

// Needs the openssl command and a shell, which is why it builds on the manual fixture.
TEST_F(KeyFiles, AgreeWithTheOpensslCommand) {
    // The && chain stops at the first failure, so the exit status covers every step. The braces
    // let one redirection silence them all, and cd affects the child shell alone. printf adds no
    // line break, which would otherwise be signed along with the text.
    const std::string script = "cd '" + GetFolder().string() + R"(' && {
        openssl req -x509 -newkey rsa:1024 -noenc -subj /CN=test -keyout key.pem -out cert.pem &&
        openssl pkcs12 -export -inkey key.pem -in cert.pem -passout pass:sesame -out both.p12 &&
        openssl x509 -in cert.pem -outform DER -out cert.der &&
        openssl rsa -in key.pem -RSAPublicKey_out -outform DER -out public.der &&
        openssl dgst -md5 -binary -out key.md5 key.pem &&
        printf cupcake | openssl dgst -sha1 -sign key.pem -out signature; } 2>/dev/null)";
    ASSERT_EQ(std::system(script.c_str()), 0);
    const auto read = [this](const char* name) { return FileSystem::ReadBytes(GetFolder() / name); };

    // This kind of RSA signature has no random part, so the two can be compared byte for byte.
    EXPECT_EQ(RsaKey::FromPkcs12(read("both.p12"), "sesame").value().Sign(DigestKind::Sha1, "cupcake"),
              read("signature"));
    // The expected value is the bare RSA key structure that -RSAPublicKey_out writes, without the
    // algorithm header other public key files carry.
    EXPECT_EQ(Certificate::GetPublicKeyHex(read("cert.der")), ToUpperHex(read("public.der")));
    EXPECT_EQ(Digest::OfFile(DigestKind::Md5, GetFolder() / "key.pem"), read("key.md5"));
    EXPECT_THROW(RsaKey::FromPkcs12(read("both.p12"), "wrong"), CryptoError);
    EXPECT_THROW(Certificate::GetPublicKeyHex(read("public.der")), CryptoError);
}

TEST(Guid, HasTheStandardFormAndDiffersEachTime) {
    // The fixed 4 is the version for random GUIDs, and 8, 9, a or b marks the standard variant.
    EXPECT_THAT(Guid::New(),
                testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    EXPECT_NE(Guid::New(), Guid::New());
}

}
}
