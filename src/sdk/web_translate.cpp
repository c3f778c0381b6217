/*
 * Sends one translation request over the web and pulls the plain text out of the nested JSON lists
 * of the answer. Process suspends until the request is done and then calls back once, on success
 * or failure.
 */
#include "sdk/web_translate.hpp"

#include <fmt/format.h>

#include "data/json/json_value.hpp"
#include "engine/io/settings.hpp"
#include "engine/net/web_request.hpp"

namespace WebTranslate {

using namespace Engine;
using Pellix::CoreClasses::JsonValue;

namespace {

// Gives a null value for anything that isn't a list or is empty, so callers can descend without
// checking each level.
JsonValue FirstOf(const JsonValue& list) {
    return list.List() && !list.List()->empty() ? list.List()->front() : JsonValue();
}

// The answer begins with a list of segments, each of which begins with its translation.
std::string JoinSegments(std::string_view answer) {
    const JsonValue segments = FirstOf(JsonValue::Parse(answer));
    if (!segments.List()) return {};
    std::string joined;
    for (const JsonValue& segment : *segments.List()) {
        const JsonValue text = FirstOf(segment);
        // Segments without a plain first value are skipped: [[["Good ","x"],[null],["day","y"]]]
        // yields "Good day".
        if (!text.IsNull() && !text.IsContainer()) joined += text.ToText();
    }
    return joined;
}

}  // namespace

// The texts are taken by value because the coroutine outlives the caller's statement.
Routine Process(int64_t id, std::string sourceLang, std::string targetLang, std::string sourceText,
                Delegate<int64_t, const std::string&> callback) {
    // Escaping keeps an & or = in the text from being read as another query field.
    const std::string url = fmt::format("{}?client={}&sl={}&tl={}&dt=t&ie=utf-8&q={}",
                                        Settings::Text("translation.address"), Settings::Text("translation.clientId"),
                                        EscapeForUrl(sourceLang), EscapeForUrl(targetLang), EscapeForUrl(sourceText));
    const std::shared_ptr<WebRequest> request = WebRequest::Send({.url = url});
    co_await request->UntilDone();
    callback(id, request->Succeeded() ? JoinSegments(request->Body()) : std::string());
}

}  // namespace WebTranslate
