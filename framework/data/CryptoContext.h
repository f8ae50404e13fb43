#pragma once

#include <string>

typedef struct ossl_lib_ctx_st OSSL_LIB_CTX;

namespace Pellimorne::Framework {

// The OpenSSL library context of our ciphers. Single DES lives in OpenSSL's legacy provider,
// which is not loaded by default; the context loads it and the default provider once, on first
// use, and keeps them apart from the process-wide context that the network stack uses.
class CryptoContext {
public:
    static OSSL_LIB_CTX* Get();
    // Why the legacy provider could not be loaded, or "" when it was.
    static const std::string& LoadError();
};

}  // namespace Pellimorne::Framework
