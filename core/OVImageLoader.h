#pragma once

#include "core/ImageLoader.h"  // OVImageLoader is the cached kind of ImageLoader
