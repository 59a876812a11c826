/*
 * Makes a P-256 key and a self-signed X.509 certificate with OpenSSL and writes both as PEM files.
 * make builds both in memory, then writes the key, then the certificate, and sets out only when
 * both writes succeed. The Key and Cert pointers free the OpenSSL objects on every return path,
 * while addExtension and writePem report failure as false and leave the error text to make.
 */
#include "tools/peer/PeerCertificate.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <boost/asio/ip/address.hpp>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace peer {

namespace {

template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Freer<X509, X509_free>>;

bool addExtension(X509* cert, int nid, const std::string& value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is given as both issuer and subject because it signs itself. The "hash"
    // value of the subject key identifier is computed from its public key, so that key must be set
    // before.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (!ext)
        return false;
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    // X509_add_ext stores a copy, so the extension is freed here whether or not it was added.
    X509_EXTENSION_free(ext);
    return ok;
}

// Writes through a file opened with the given mode, so a key is never readable by others, not even briefly.
template <class Write>
bool writePem(const std::string& path, mode_t mode, Write write)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    // From here the stream owns the descriptor and fclose closes it; only when fdopen fails must
    // it be closed by hand.
    FILE* f = ::fdopen(fd, "w");
    if (!f) {
        ::close(fd);
        return false;
    }
    const bool ok = write(f);
    // fclose comes first so that the file is closed even after a failed write, and its result
    // counts because buffered bytes may fail only when they are flushed.
    return std::fclose(f) == 0 && ok;
}

}  // namespace

bool PeerCertificate::make(const std::string& folder, const std::string& stem, const std::vector<std::string>& names,
                           PeerCertificate& out, std::string& error)
{
    std::error_code ec;
    // The result is not looked at: if the folder is still missing, opening the key file fails
    // below.
    std::filesystem::create_directories(folder, ec);
    Key key(EVP_EC_gen("P-256"));
    Cert cert(X509_new());
    if (!key || !cert) {
        error = "no key could be made";
        return false;
    }
    std::string altNames;
    for (const std::string& name : names) {
        boost::system::error_code notAddress;
        boost::asio::ip::make_address(name, notAddress);
        altNames += (altNames.empty() ? "" : ",") + std::string(notAddress ? "DNS:" : "IP:") + name;
    }
    unsigned char serial[8];
    RAND_bytes(serial, sizeof serial);
    serial[0] &= 0x7f;  // positive
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    X509_NAME* subject = X509_get_subject_name(cert.get());
    // The chain stops at the first step that fails. Its order matters: the subject is filled
    // before it is copied as issuer, the public key is set before the extensions, and the
    // signature comes last because it covers all the rest. Version 2 is how X.509 encodes v3, and
    // the validity runs from an hour ago to 30 days ahead.
    const bool built =
        X509_set_version(cert.get(), 2) == 1 && number && BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert.get())) &&
        X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600) && X509_gmtime_adj(X509_getm_notAfter(cert.get()), 30L * 24 * 3600) &&
        X509_set_pubkey(cert.get(), key.get()) == 1 &&
        X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("orvanta local peer"), -1,
                                   -1, 0) == 1 &&
        X509_set_issuer_name(cert.get(), subject) == 1 && addExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE") &&
        addExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign") &&
        addExtension(cert.get(), NID_subject_key_identifier, "hash") &&
        (altNames.empty() || addExtension(cert.get(), NID_subject_alt_name, altNames)) &&
        X509_sign(cert.get(), key.get(), EVP_sha256()) > 0;
    BN_free(number);
    if (!built) {
        error = "the certificate could not be built";
        return false;
    }
    PeerCertificate files{folder + "/" + stem + ".crt", folder + "/" + stem + ".key"};
    std::filesystem::remove(files.keyFile, ec);  // a key left from before keeps its own mode otherwise
    if (!writePem(files.keyFile, 0600, [&](FILE* f) { return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1; }) ||
        !writePem(files.certificateFile, 0644, [&](FILE* f) { return PEM_write_X509(f, cert.get()) == 1; })) {
        error = "cannot write " + files.certificateFile + " or its key";
        return false;
    }
    out = files;
    return true;
}

}  // namespace peer
