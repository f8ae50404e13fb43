#include "tools/devserver/YoungAgeFamilies.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <cctype>
#include <memory>
#include <vector>

namespace Blokora::DevServer {

using nlohmann::json;

namespace {

constexpr int64_t kChinaOffsetMs = 8LL * 3600 * 1000;

std::optional<std::string> FromBase64(std::string_view text) {
    std::string out((text.size() / 4) * 3 + 3, '\0');
    if (text.size() % 4 != 0) return std::nullopt;
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    size_t length = static_cast<size_t>(n);
    for (size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) --length;
    out.resize(length);
    return out;
}

std::optional<std::vector<unsigned char>> FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::vector<unsigned char> out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        auto digit = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            return -1;
        };
        const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    return out;
}

// DES lives in OpenSSL's legacy provider, in a library context of its own.
OSSL_LIB_CTX* DesContext() {
    static OSSL_LIB_CTX* context = [] {
        OSSL_LIB_CTX* ctx = OSSL_LIB_CTX_new();
        OSSL_PROVIDER_load(ctx, "legacy");
        OSSL_PROVIDER_load(ctx, "default");
        return ctx;
    }();
    return context;
}

// Civil date of a day count since 1970-01-01.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

std::string MaskedName(const std::string& name) {
    // The first character (one UTF-8 sequence), the rest hidden.
    if (name.empty()) return name;
    size_t first = 1;
    while (first < name.size() && (static_cast<unsigned char>(name[first]) & 0xC0) == 0x80) ++first;
    return name.substr(0, first) + "*";
}

bool Digits(std::string_view s) {
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return !s.empty();
}

}  // namespace

std::optional<std::string> DesDecode(std::string_view code, std::string_view key) {
    if (key.size() != 8) return std::nullopt;
    auto hex = FromBase64(code);
    if (!hex) return std::nullopt;
    auto data = FromHex(*hex);
    if (!data || data->empty()) return std::nullopt;
    std::unique_ptr<EVP_CIPHER, decltype(&EVP_CIPHER_free)> cipher(
        EVP_CIPHER_fetch(DesContext(), "DES-CBC", nullptr), &EVP_CIPHER_free);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        &EVP_CIPHER_CTX_free);
    if (!cipher || !ctx) {
        ERR_clear_error();
        return std::nullopt;
    }
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    std::vector<unsigned char> out(data->size() + 16);
    int n = 0, tail = 0;
    if (EVP_CipherInit_ex2(ctx.get(), cipher.get(), k, k, 0, nullptr) != 1 ||
        EVP_CipherUpdate(ctx.get(), out.data(), &n, data->data(), static_cast<int>(data->size())) !=
            1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + n, &tail) != 1) {
        ERR_clear_error();
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(n + tail));
}

int AgeOn(int birthYear, int birthMonth, int birthDay, int year, int month, int day) {
    int age = year - birthYear;
    if (month < birthMonth || (month == birthMonth && day < birthDay)) --age;
    return age < 0 ? 0 : age;
}

std::optional<int> BirthDate(std::string_view idNo) {
    if (idNo.size() == 18 && Digits(idNo.substr(0, 17)))
        return std::stoi(std::string(idNo.substr(6, 8)));
    // The old 15-character numbers were issued to people born in the 1900s.
    if (idNo.size() == 15 && Digits(idNo))
        return 19000000 + std::stoi(std::string(idNo.substr(6, 6)));
    return std::nullopt;
}

void AddYoungAgeFamilies(FamilyTable& table, std::string bodyKey) {
    table.Add("auth/user/id_card/anti_addiction", [](Call& call) {
        const int64_t nowMs = call.nowMs;
        json data{{"age", 0}, {"current_time", nowMs / 1000}, {"name", ""}, {"result", 0}};
        const json* bound = call.device != nullptr && call.device->contains("id_card")
                                ? &(*call.device)["id_card"]
                                : nullptr;
        if (bound != nullptr && bound->is_object()) {
            int y = 0, m = 0, d = 0;
            const int64_t dayMs = 86400000;
            const int64_t local = nowMs + kChinaOffsetMs;
            CivilFromDays(local >= 0 ? local / dayMs : (local - dayMs + 1) / dayMs, y, m, d);
            const int birth = bound->value("birth", 0);
            data["age"] = AgeOn(birth / 10000, birth / 100 % 100, birth % 100, y, m, d);
            data["name"] = MaskedName(bound->value("real_name", ""));
            data["result"] = bound->value("result", 1);
        }
        return Ok(data);
    });
    table.Add("auth/withdraw/account/bind/id_card", [bodyKey](Call& call) {
        const std::string name = call.Param("real_name");
        if (name.empty() || !call.Has("id_no")) return Refuse(kBadField, "请填写姓名和身份证号");
        std::optional<std::string> idNo = DesDecode(call.Param("id_no"), bodyKey);
        std::optional<int> birth = idNo ? BirthDate(*idNo) : std::nullopt;
        if (!birth) return Refuse(kBadField, "身份证号码有误");
        if (call.device == nullptr) return Refuse(kNotLoggedIn, "请先登录");
        if (call.device->contains("id_card")) return Refuse(kBadField, "该账号已完成实名认证");
        (*call.device)["id_card"] =
            json{{"real_name", name}, {"id_no", *idNo}, {"birth", *birth}, {"result", 1}};
        call.dirty = true;
        return Ok(true);
    });
}

}  // namespace Blokora::DevServer
