// Rendering the picture sources into pages and files; shared by kwpic and the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/kwpic/pictures.h"

namespace kwpic {

// Draws a picture in a layout with the graph model and returns its 640x200 pixel values.
std::vector<uint8_t> renderPicture(const PictureDef& p, bool cga);
// Pixels of the page that break the area's background rule.
int areaViolations(const Area& a, const std::vector<uint8_t>& page);
// File name of the picture in a layout, e.g. "STOCK.PIC", "STOCK.CGA".
std::string fileName(const PictureDef& p, bool cga);
// ILBM file of a rendered page; false with a message naming the picture when the page needs more
// planes than its layout or the file would reach 64 KB.
bool encodePicture(const PictureDef& p, bool cga, const std::vector<uint8_t>& page,
                   std::vector<uint8_t>& file, std::string& error);

}  // namespace kwpic
