/*
 * Makes autoreleased responses that hold their request and start as failed.
 */
#include "platform/web/WebResponse.h"

namespace platform {

WebResponse* WebResponse::create(WebRequest* request)
{
    auto* response = new WebResponse(request);
    response->autorelease();
    return response;
}

}  // namespace platform
