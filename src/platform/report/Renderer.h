#pragma once
// Draws the pages of a prepared document on any paint device: a PDF writer,
// an image, a printer.
#include <QPainter>

#include "platform/report/Document.h"

namespace report {

// Paints page pageNo (1-based) with the painter's device at dpi dots per inch
// and the page's top-left corner at the device's origin.
void PaintPage(QPainter& painter, const Document& doc, int pageNo, double dpi);

}  // namespace report
