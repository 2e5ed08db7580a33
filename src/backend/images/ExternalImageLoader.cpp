/*
 * Looks for a picture in the cache, then on the web, and answers null when the address, the
 * download or the decoding fails. Failures are not cached, so a later call tries again.
 */
#include "backend/images/ExternalImageLoader.h"

#include "sdk/Fetch.h"

namespace vallowyn {

Task<PicturePtr> ExternalImageLoader::ResolveTexture(std::string cdnUrl) {
    if (const auto cached = _textureCache.find(cdnUrl); cached != _textureCache.end()) co_return cached->second;
    if (!IsWebAddress(cdnUrl)) co_return nullptr;

    HttpResponse response = co_await Fetch(*this, _http, {.Url = cdnUrl});
    if (response.Failed() || !response.Error.empty()) co_return nullptr;

    PicturePtr picture = _decode(cdnUrl, std::move(response.Body));
    if (picture) _textureCache.emplace(std::move(cdnUrl), picture);
    co_return picture;
}

} // namespace vallowyn
