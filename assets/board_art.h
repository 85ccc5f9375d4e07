// Board pictures drawn at any size: the generators for the ground, the tiles and the frame, and
// vector layers snapped to keyed 24-bit pictures. The art generator makes the stored pictures
// with them; the game makes pictures for screens with a device pixel ratio above 1 with them.
#pragma once
#include <QImage>
#include <QRgb>
#include <QSize>
#include <string_view>

namespace tavimo::art {

// The board as stored, drawn `size` pixels large: green and yellow squares, black lines along
// the squares' top and left edges and the picture's right and bottom edges, the line between
// the fifth and sixth columns one pixel further left in the top four rows, and one stray pixel
// at (51, 57). At 400 x 400 this is the stored picture; larger, every line keeps one thickness.
QImage Ground(QSize size);

// The selection frame drawn `size` pixels large: white (keyed) edge, red band, thin black
// inner line, white middle. At 50 x 50 this is the stored picture.
QImage Frame(QSize size);

// A tile: one colour all over.
QImage Solid(QSize size, QRgb colour);

// The board picture called `name` ("ground", "yellow", "green", "frame": those with no source
// file) drawn `size` pixels large by its generator above; null for any other name.
QImage Generated(std::string_view name, QSize size);

// A vector layer rendered antialiased onto transparency, made a 24-bit picture keyed by `key`:
// every pixel at least half covered is drawn opaque, every other one becomes exactly the key.
// Where a drawn pixel has the key's colour, `keyInside` says what it is: true leaves it
// undrawn like the background (a white tooth of the face, keyed out by design); false
// nudges it one step off the key so that nothing the artist drew can vanish.
QImage SnapToKey(const QImage& layer, QRgb key, bool keyInside);

}  // namespace tavimo::art
