#pragma once

#include <functional>

class QPainter;
class QRectF;

// Runs `fill`, an antialiased fill within `bounds` (in the painter's coordinates), on the painting
// thread. The raster engine hands an antialiased fill to its worker threads once its outline gives
// more than about a hundred runs of pixels (a rounded button or bar does), and the painting thread
// then waits for them: threads woken, and on a loaded machine waited for, at every paint. Run band
// by band of 13 device pixel rows, each band clipped to its rows, the fill keeps every pixel's
// coverage (a clip only masks what the outline covers) and stays on this thread. Under a rotation
// or an uneven scale it runs once, unclipped.
void fillInBands(QPainter *painter, const QRectF &bounds, const std::function<void()> &fill);
