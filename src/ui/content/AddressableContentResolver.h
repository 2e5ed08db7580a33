#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/content/AddressableContent.h"

namespace vallowyn {

// Pictures and templates by key. All requests for a key share one load, which is kept until it is released.
//
// T is PicturePtr or Template. An empty key or a failed load is logged, and calls `onError`.
class IAddressableContentResolver {
public:
    using ErrorCallback = std::function<void()>;

    virtual ~IAddressableContentResolver() = default;

    // Answers before it returns when the asset is there. Wrap a callback that touches its giver in the giver's Guard.
    template <class T>
    void GetAssetReferenceByKey(const std::string& key, std::function<void(const T&)> onComplete,
                                ErrorCallback onError = {}) {
        const auto unwrap = [onComplete = std::move(onComplete)](const ContentAsset& asset) {
            if (onComplete) onComplete(std::get<T>(asset));
        };
        Request(KindOf<T>, key, unwrap, std::move(onError));
    }

    // The asset is empty after a failure.
    template <class T>
    Task<T> GetAssetReferenceByKeyAsync(const std::string& key, ErrorCallback onError = {}) {
        const TaskSource<T> answer;
        const auto fail = [answer, onError = std::move(onError)] {
            if (onError) onError();
            answer.SetResult(T());
        };
        GetAssetReferenceByKey<T>(key, [answer](const T& asset) { answer.SetResult(asset); }, fail);
        return answer.GetTask();
    }

    virtual void ReleaseAssetByKey(const std::string& key) = 0;
    virtual void ReleaseAll() = 0;

protected:
    using AssetCallback = std::function<void(const ContentAsset&)>;

private:
    template <class T>
    static constexpr ContentKind KindOf = std::is_same_v<T, Template> ? ContentKind::Template : ContentKind::Picture;

    virtual void Request(ContentKind kind, const std::string& key, AssetCallback onComplete, ErrorCallback onError) = 0;
};

// The resolver over a content service.
class AddressableContentResolver final : public Scope, public IAddressableContentResolver {
public:
    explicit AddressableContentResolver(IAddressableContent& content) : _content(content) {}

    // From now on a forced restart releases everything.
    void Initialize();
    void Dispose();

    void ReleaseAssetByKey(const std::string& key) override;
    void ReleaseAll() override;

private:
    void Request(ContentKind kind, const std::string& key, AssetCallback onComplete, ErrorCallback onError) override;
    Task<std::optional<ContentAsset>> Load(ContentKind kind, std::string key);
    Task<> Answer(Task<std::optional<ContentAsset>> load, AssetCallback onComplete, ErrorCallback onError);

    IAddressableContent& _content;
    std::map<std::pair<std::string, ContentKind>, Task<std::optional<ContentAsset>>> _operationHandles;
};

} // namespace vallowyn
