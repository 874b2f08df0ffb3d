#include "servers/NetworkApi.h"

#include "engine/core/StrictJson.h"

#include <stdexcept>

namespace Servers {

WebResponse NetworkApi::Answer(const WebRequest& request) {
    if (request.Method != "POST") return {405, "POST only"};
    const Engine::StrictJson body = Engine::StrictJson::Parse(request.Body);
    if (body["token"].AsString().empty() || request.GetParameter("id").empty())
        throw std::invalid_argument("An attribution needs a token and an id.");
    return {200,
            Engine::StrictJson::Object()
                .Set("attribution_campaign", "Spring Bakes")
                .Set("attribution_source", request.Path == DevelopmentPath ? "Test" : "SearchAds")
                .ToString(),
            "application/json"};
}

}
