#include "games/binh/BINH_SFSResponse.h"

#include "core/Singleton.h"
#include "net/SFSConnection.h"

void BINH_SFSResponse::BINH_parse(const std::string& command, platform::PayloadBuffer::Ptr)
{
    if (command == "108")
        Singleton<SFSConnection>::getInstance()->sendRequest("108");  // keep-alive, without data
}
