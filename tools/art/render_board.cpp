// Renders a sample board through the game's painter and Qt surface into a PNG, to look at the art on its tiles.
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <memory>

#include "board/board.h"
#include "board/cells.h"
#include "board/painter.h"
#include "flow/program.h"
#include "ui/drawing/artwork.h"
#include "ui/drawing/qt_surface.h"

// Usage: render_board <out.png> [zoom] [ratio]
// The board shows every kind on both tile colours, plain and with the badge,
// a few empty cells and a selected cell. The zoom enlarges the finished
// picture pixel by pixel; a device pixel ratio draws it as a screen of that
// scale shows it (400 x ratio pixels across, drawn at that resolution).
int main(int argc, char** argv)
{
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: render_board <out.png> [zoom 1..8] [device pixel ratio 1..4]\n");
        return 2;
    }
    const int zoom = argc >= 3 ? std::atoi(argv[2]) : 1;
    if (zoom < 1 || zoom > 8) {
        std::fprintf(stderr, "render_board: zoom must be 1 to 8\n");
        return 2;
    }
    const double ratio = argc == 4 ? std::atof(argv[3]) : 1.0;
    if (!(ratio >= 1 && ratio <= 4)) {
        std::fprintf(stderr, "render_board: the device pixel ratio must be 1 to 4\n");
        return 2;
    }
    QGuiApplication app(argc, argv);

    constexpr auto cells = tavimo::ParseRows({
        "12345612", "34561234", "abcdef..", "fedcba12",
        "1.2.3.4.", "65432165", "23456123", "6543211a",
    });
    static_assert(cells.has_value());
    tavimo::ResetProgram();
    QImage image = tavimo::StoredPicture("ground", QImage::Format_RGB32);
    tavimo::QtSurface surface(image, {});
    surface.Shows("ground", {0, 0, 400, 400});
    surface.SetDevicePixelRatio(ratio);
    tavimo::Program.Painter = std::make_unique<tavimo::list>(surface);
    tavimo::data board;
    board.cells = *cells;
    board.Redraw();
    tavimo::Program.Painter->DrawFrame(2, 3);

    QImage out = image.scaled(image.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    out.setDevicePixelRatio(1);
    if (!out.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "render_board: cannot write %s\n", argv[1]);
        return 1;
    }
    tavimo::Program.Painter.reset();
    return 0;
}
