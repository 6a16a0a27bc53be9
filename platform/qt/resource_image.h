// The program's small images (icon, cursor) as Qt images.
#pragma once

#include <QImage>

#include <string>

#include "platform/resources.h"

namespace plat::qt {

// A null image when the resource's pixels do not fill its size.
QImage toImage(const ImageResource& resource);
// The registered icon of that name, else the first registered icon, else null.
QImage programIcon(const std::string& name = {});

}  // namespace plat::qt
