#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

#include "contracts/backend/IExternalImageLoader.h"

namespace vallowyn {

class IHttpClient;

// Downloads each picture once, and keeps it for as long as the loader lives.
class ExternalImageLoader final : public Scope, public IExternalImageLoader {
public:
    // Answers null for bytes that are no picture.
    using Decoder = std::function<PicturePtr(std::string name, std::string bytes)>;

    ExternalImageLoader(IHttpClient& http, Decoder decode) : _http(http), _decode(std::move(decode)) {}

    Task<PicturePtr> ResolveTexture(std::string cdnUrl) override;

private:
    IHttpClient& _http;
    Decoder _decode;
    std::unordered_map<std::string, PicturePtr> _textureCache;
};

} // namespace vallowyn
