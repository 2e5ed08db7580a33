#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "base/Log.h"
#include "base/collections/OrderedMap.h"
#include "base/reactive/Stream.h"
#include "base/text/Format.h"

// Small operations on sequences, maps and streams.
namespace vallowyn {

// The elements by the key that `selector` gives each, in their order. Two with one key throw std::invalid_argument.
template <class Elements, class Selector>
auto ToDictionary(const Elements& elements, Selector selector) {
    using Element = std::remove_cvref_t<decltype(*std::begin(elements))>;
    OrderedMap<std::remove_cvref_t<std::invoke_result_t<Selector&, const Element&>>, Element> dictionary;
    for (const Element& element : elements) {
        if (!dictionary.try_emplace(std::invoke(selector, element), element).second) {
            throw std::invalid_argument("An item with the same key has already been added.");
        }
    }
    return dictionary;
}

// The value under the key, or else the fallback. A fallback that is a function is called only when it is needed.
template <class Map, class Key, class Fallback>
typename Map::mapped_type TryGetValue(const Map& dictionary, const Key& key, Fallback fallback) {
    if (const auto found = dictionary.find(key); found != dictionary.end()) return found->second;
    if constexpr (std::is_invocable_r_v<typename Map::mapped_type, Fallback&>) {
        return fallback();
    } else {
        return fallback;
    }
}

// The last value that the stream delivers while it is being subscribed to, or a default one.
template <class T>
T CurrentValue(const Stream<T>& source) {
    T current{};
    Scope listening;
    source.Subscribe(listening, [&current](const T& value) { current = value; });
    listening.EndScope();
    return current;
}

// Shows every value of the stream in a text element, for as long as that element lives.
template <class T, class TextElement, class Selector = std::identity>
Subscription SubscribeToText(const Stream<T>& source, TextElement& text, Selector selector = {}) {
    return source.Subscribe(text, [&text, selector](const T& value) { text.SetText(Format("{0}", selector(value))); });
}

// The same stream, which also writes what happens on it straight to the engine's log, whatever the log level.
template <class T>
Stream<T> DebugLog(Stream<T> source, const std::string& id = {}) {
    const std::string prefix = id.empty() ? "" : Format("[{0}] ", id);
    return Stream<T>([source, prefix](Scope& connection, typename Stream<T>::Handler next) {
        LogInfo(prefix + "Subscribe");
        connection.AtScopeEnd([prefix] { LogInfo(prefix + "OnComplete"); });
        source.Subscribe(connection, [prefix, next](const T& value) {
            LogInfo(prefix + Format("OnNext: [{0}]", value));
            try {
                next(value);
            } catch (...) {
                LogInfo(prefix + Format("OnError: [{0}]", MessageOf(std::current_exception())));
                throw;
            }
        });
    });
}

} // namespace vallowyn
