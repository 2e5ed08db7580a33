#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace vallowyn {

// Caches the results of pure look-ups. The function that Memoize returns owns the cache, which is never cleared.
//
//     _levelOf = Memoizer::Memoize([this](const std::string& id, int level) { return FindLevel(id, level); });
class Memoizer {
public:
    template <class Function>
    static auto Memoize(Function function) {
        return WithCache(std::function(std::move(function)));
    }

    // A function of several arguments as a function of one tuple, and back.
    template <class Function>
    static auto Tuplify(Function function) {
        return [function = std::move(function)](const auto& arguments) { return std::apply(function, arguments); };
    }

    template <class Function>
    static auto Detuplify(Function function) {
        return [function = std::move(function)](auto... arguments) { return function(std::tuple(arguments...)); };
    }

private:
    // The cache outlives the call, so it keeps its own copy of a text that came as a view.
    template <class Argument, class Plain = std::remove_cvref_t<Argument>>
    using Kept = std::conditional_t<std::is_same_v<Plain, std::string_view>, std::string, Plain>;

    template <class Result, class... Arguments>
    static std::function<Result(Arguments...)> WithCache(std::function<Result(Arguments...)> function) {
        using Key = std::tuple<Kept<Arguments>...>;
        return [function = std::move(function),
                cache = std::map<Key, Result>()](Arguments... arguments) mutable -> Result {
            Key key(arguments...);
            if (const auto found = cache.find(key); found != cache.end()) return found->second;
            return cache.emplace(std::move(key), function(arguments...)).first->second;
        };
    }
};

} // namespace vallowyn
