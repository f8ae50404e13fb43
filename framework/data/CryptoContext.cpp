/*
 * Builds one OpenSSL library context with two providers on first use and shares it, with any load
 * error, for the rest of the process.
 */
#include "framework/data/CryptoContext.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/provider.h>

#include <mutex>

namespace Pellimorne::Framework {

namespace {

struct State {
    OSSL_LIB_CTX* ctx = nullptr;
    std::string loadError;
};

// call_once makes concurrent first callers wait for the finished state, which is only read
// afterwards.
State& Loaded() {
    static State state;
    static std::once_flag once;
    std::call_once(once, [] {
        state.ctx = OSSL_LIB_CTX_new();
        if (!state.ctx) {
            state.loadError = "OpenSSL could not make a library context";
            return;
        }
        // Kept loaded for the life of the process.
        if (!OSSL_PROVIDER_load(state.ctx, "default"))
            state.loadError = "OpenSSL's default provider could not be loaded";
        else if (!OSSL_PROVIDER_load(state.ctx, "legacy"))
            state.loadError = "OpenSSL's legacy provider (single DES) could not be loaded";
        // Empties this thread's OpenSSL error queue, so a provider failure does not turn up in a
        // later, unrelated check.
        ERR_clear_error();
    });
    return state;
}

}  // namespace

// The context is non-null even when a provider failed to load, so LoadError() has to be asked as
// well.
OSSL_LIB_CTX* CryptoContext::Get() {
    return Loaded().ctx;
}

const std::string& CryptoContext::LoadError() {
    return Loaded().loadError;
}

}  // namespace Pellimorne::Framework
