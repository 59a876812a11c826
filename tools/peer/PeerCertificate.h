#pragma once

#include <string>
#include <vector>

namespace peer {

// A self-signed certificate and its key, as PEM files, for the peer's TLS: made
// where a test or a demonstration runs, never kept in the tree. The certificate
// is its own authority, so a client trusts it by naming its file.
struct PeerCertificate {
    std::string certificateFile;  // <folder>/<stem>.crt
    std::string keyFile;          // <folder>/<stem>.key, mode 0600

    // names: the addresses ("127.0.0.1", "::1") and host names the certificate is for.
    static bool make(const std::string& folder, const std::string& stem, const std::vector<std::string>& names,
                     PeerCertificate& out, std::string& error);
};

}  // namespace peer
