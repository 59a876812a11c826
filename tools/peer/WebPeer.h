#pragma once
namespace peer { class WebPeer; }
