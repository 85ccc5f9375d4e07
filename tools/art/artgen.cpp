// Builds every built-in picture from the sources in assets/art and writes them out as C++ data, icon files and previews.
#include <QByteArray>
#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "assets/board_art.h"
#include "assets/picture_table.h"

namespace {

using tavimo::art::kPictures;
using PictureSpec = tavimo::art::Picture;

[[noreturn]] void Fail(const QString& what)
{
    std::fprintf(stderr, "tavimo_artgen: %s\n", qPrintable(what));
    std::exit(1);
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        Fail("cannot read " + path);
    return f.readAll();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        Fail("cannot write " + path);
}

// ---- Board pictures drawn from their exact description (assets/board_art) ----

// The generators draw 32-bit; the stored board pictures are 24-bit bitmaps.
QImage Stored(const QImage& img) { return img.convertToFormat(QImage::Format_RGB888); }

// ---- Pixel-grid sources (.pix): a palette, then one text row per pixel row ----
//   # comment
//   K = 000000        a colour
//   . = none          a masked (transparent) pixel
//   KKK..KKK          the rows
struct PixelGrid {
    QImage image;               // ARGB32, masked pixels have alpha 0
};

PixelGrid ReadPixelGrid(const QString& path)
{
    const QList<QByteArray> lines = ReadFile(path).split('\n');
    std::map<char, std::optional<QRgb>> palette;
    std::vector<QByteArray> rows;
    for (QByteArray line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.size() >= 4 && line[1] == ' ' && line[2] == '=' && rows.empty()) {
            const QByteArray v = line.mid(3).trimmed();
            if (v == "none")
                palette[line[0]] = std::nullopt;
            else {
                bool ok = false;
                const uint rgb = v.toUInt(&ok, 16);
                if (!ok || v.size() != 6)
                    Fail(path + ": bad colour " + QString::fromLatin1(v));
                palette[line[0]] = tavimo::art::Opaque(rgb);
            }
            continue;
        }
        rows.push_back(line);
    }
    if (rows.empty())
        Fail(path + ": no rows");
    const int w = int(rows[0].size()), h = int(rows.size());
    PixelGrid g{QImage(w, h, QImage::Format_ARGB32)};
    for (int y = 0; y < h; ++y) {
        if (rows[y].size() != w)
            Fail(path + QString(": row %1 is %2 wide, not %3").arg(y + 1).arg(rows[y].size()).arg(w));
        for (int x = 0; x < w; ++x) {
            auto it = palette.find(rows[y][x]);
            if (it == palette.end())
                Fail(path + QString(": unknown colour '%1' in row %2").arg(QChar(rows[y][x])).arg(y + 1));
            g.image.setPixel(x, y, it->second ? (*it->second | 0xff000000u) : 0u);
        }
    }
    return g;
}

// ---- Vector sources (.svg), snapped to a keyed 24-bit bitmap ----

// Rendered antialiased onto transparency at exactly w x h.
QImage RenderSvg(const QString& path, int w, int h)
{
    QSvgRenderer svg(ReadFile(path));
    if (!svg.isValid())
        Fail(path + ": not a valid SVG");
    QImage layer(w, h, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p, QRectF(0, 0, w, h));
    }
    return layer.convertToFormat(QImage::Format_ARGB32);
}

// Rendered, then every pixel either kept opaque (at least half covered) or set
// to exactly the key: the edge never blends into the key colour, so no
// light-blue fringe shows on the tiles.
QImage RenderKeyed(const QString& path, int w, int h, QRgb key)
{
    const QImage out = Stored(tavimo::art::SnapToKey(RenderSvg(path, w, h), key, false));
    if (out.pixel(0, h - 1) != (key | 0xff000000u))
        Fail(path + ": the bottom-left pixel must be background");
    return out;
}

// A keyed 24-bit picture from a pixel grid: masked pixels take the key colour.
QImage KeyedFromGrid(const PixelGrid& g, QRgb key)
{
    QImage out(g.image.size(), QImage::Format_RGB888);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const QRgb px = g.image.pixel(x, y);
            out.setPixel(x, y, qAlpha(px) ? px : key);
        }
    return out;
}

// ---- Every picture of the table, from its source ----

QRgb KeyOf(const PictureSpec& spec) { return tavimo::art::Opaque(spec.key); }

// The table's names and file names, as Qt strings.
QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }

// The pictures without a source file, drawn from their exact description.
QImage Drawn(const PictureSpec& spec)
{
    // The frame's white edge is left undrawn only if the table keys white.
    const bool fits = spec.name != "frame" || spec.key == tavimo::art::kWhiteKey;
    const QImage drawn = tavimo::art::Generated(spec.name, QSize(spec.width, spec.height));
    if (fits && !drawn.isNull())
        return Stored(drawn);
    Fail("no drawing for " + Latin1(spec.name));
}

// ---- Pictures rasterised from vectors, baked once into assets/art/baked ----
// Qt's rasteriser takes processor-specific paths, so an SVG rendered here would give other bytes
// on another machine. The build reads the baked bitmaps instead; `--bake` renders them anew after
// an SVG changes, and a test checks they still agree with their sources.

const char* const kBakedFolder = "baked";

// Every picture that comes from an SVG: its file name in baked/, its source and how it is drawn.
struct Rasterised {
    QString name;     // the picture's name, and baked/<name>.png
    QString svg;      // file in assets/art
    QSize size;
    std::optional<QRgb> key;  // keyed 24-bit with this background; none: smooth alpha
};

std::vector<Rasterised> RasterisedPictures()
{
    std::vector<Rasterised> all;
    for (const PictureSpec& spec : kPictures) {
        const QString name = Latin1(spec.name), source = Latin1(spec.source);
        if (source.endsWith(".svg")) {
            if (spec.use == tavimo::art::Use::IconSize)
                all.push_back({name, source, QSize(spec.width, spec.height), std::nullopt});
            else if (spec.keyed)
                all.push_back({name, source, QSize(spec.width, spec.height), KeyOf(spec)});
            else
                Fail(source + ": a vector picture must be keyed");
        }
        // Toolbar images for screens that scale: twice and three times as large.
        if (spec.use == tavimo::art::Use::Toolbar && !spec.scalable.empty())
            for (int scale : tavimo::art::kToolbarScales)
                all.push_back({name + QString("@%1x").arg(scale), Latin1(spec.scalable),
                               QSize(spec.width, spec.height) * scale, std::nullopt});
    }
    return all;
}

QImage Render(const Rasterised& r, const QString& sourceFolder)
{
    const QString path = sourceFolder + "/" + r.svg;
    return r.key ? RenderKeyed(path, r.size.width(), r.size.height(), *r.key) : RenderSvg(path, r.size.width(), r.size.height());
}

// The baked bitmap of `r`, checked against what the table says it is.
QImage Baked(const Rasterised& r, const QString& sourceFolder)
{
    const QString path = sourceFolder + "/" + kBakedFolder + "/" + r.name + ".png";
    QImage img;
    if (!img.loadFromData(ReadFile(path), "PNG"))
        Fail(path + ": not a PNG (run tavimo_artgen --bake after changing " + r.svg + ")");
    if (img.size() != r.size)
        Fail(QString("%1 is %2x%3, not %4x%5 (run tavimo_artgen --bake)")
                 .arg(path).arg(img.width()).arg(img.height()).arg(r.size.width()).arg(r.size.height()));
    return r.key ? Stored(img) : img.convertToFormat(QImage::Format_ARGB32);
}

QImage BakedPicture(const QString& name, const QString& sourceFolder)
{
    for (const Rasterised& r : RasterisedPictures())
        if (r.name == name)
            return Baked(r, sourceFolder);
    Fail("no baked picture " + name);
}

// Board pictures are keyed 24-bit bitmaps; toolbar images and the icon keep their one-bit alpha.
QImage Make(const PictureSpec& spec, const QString& sourceFolder)
{
    if (spec.source.empty())
        return Drawn(spec);
    const QString source = Latin1(spec.source);
    if (source.endsWith(".svg"))
        return BakedPicture(Latin1(spec.name), sourceFolder);
    const PixelGrid grid = ReadPixelGrid(sourceFolder + "/" + source);
    return spec.keyed ? KeyedFromGrid(grid, KeyOf(spec)) : grid.image;
}

// ---- The application icon as a Windows .ico: 32x32, 16 colours, one-bit mask ----

const QRgb kIconPalette[16] = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

void PutLE(QByteArray& b, quint32 v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
}

QByteArray IcoFile(const QImage& icon, const QString& source)
{
    const int w = icon.width(), h = icon.height();
    QByteArray xorBits, andBits;
    for (int y = h - 1; y >= 0; --y) { // bottom-up rows
        quint32 maskRow = 0;
        for (int x = 0; x < w; x += 2) {
            int nib[2] = {0, 0};
            for (int k = 0; k < 2; ++k) {
                const QRgb px = icon.pixel(x + k, y);
                if (qAlpha(px) == 0) {
                    maskRow |= 1u << (31 - (x + k));
                    continue;
                }
                const QRgb rgb = px | 0xff000000u;
                int idx = -1;
                for (int i = 0; i < 16; ++i)
                    if ((kIconPalette[i] | 0xff000000u) == rgb)
                        idx = i;
                if (idx < 0)
                    Fail(source + ": icon colour outside the 16-colour palette");
                nib[k] = idx;
            }
            xorBits.append(char((nib[0] << 4) | nib[1]));
        }
        for (int i = 3; i >= 0; --i) // mask rows are big-endian bit order
            andBits.append(char((maskRow >> (8 * i)) & 0xff));
    }
    QByteArray dib;
    PutLE(dib, 40, 4); PutLE(dib, w, 4); PutLE(dib, h * 2, 4);
    PutLE(dib, 1, 2); PutLE(dib, 4, 2); PutLE(dib, 0, 4);
    PutLE(dib, quint32(xorBits.size() + andBits.size()), 4);
    PutLE(dib, 0, 4); PutLE(dib, 0, 4); PutLE(dib, 16, 4); PutLE(dib, 0, 4);
    for (QRgb c : kIconPalette) {
        dib.append(char(qBlue(c))); dib.append(char(qGreen(c))); dib.append(char(qRed(c))); dib.append('\0');
    }
    dib += xorBits + andBits;
    QByteArray ico;
    PutLE(ico, 0, 2); PutLE(ico, 1, 2); PutLE(ico, 1, 2); // ICONDIR: one icon
    ico.append(char(w)); ico.append(char(h)); ico.append(char(16)); ico.append('\0');
    PutLE(ico, 1, 2); PutLE(ico, 4, 2); PutLE(ico, quint32(dib.size()), 4); PutLE(ico, 22, 4);
    return ico + dib;
}

// ---- What Windows shows (Explorer, the taskbar, Alt+Tab, the Start menu): every size it asks
// for, in 32-bit colour with alpha; the largest as PNG, as Windows reads it from Vista on ----

// The sizes Windows picks from at 100 % to 200 % and in Explorer's large views.
constexpr int kWindowsIconSizes[] = {16, 24, 32, 48, 64, 256};

// One image as a 32-bit DIB: BGRA rows bottom-up, then the one-bit mask Windows still reads
// where alpha is not used (set where the pixel is fully transparent).
QByteArray Dib32(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const int w = argb.width(), h = argb.height();
    const int maskStride = ((w + 31) / 32) * 4;
    QByteArray dib;
    PutLE(dib, 40, 4); PutLE(dib, quint32(w), 4); PutLE(dib, quint32(h * 2), 4);
    PutLE(dib, 1, 2); PutLE(dib, 32, 2); PutLE(dib, 0, 4);
    PutLE(dib, quint32(w * h * 4 + maskStride * h), 4);
    PutLE(dib, 0, 4); PutLE(dib, 0, 4); PutLE(dib, 0, 4); PutLE(dib, 0, 4);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const QRgb px = argb.pixel(x, y);
            dib.append(char(qBlue(px))); dib.append(char(qGreen(px))); dib.append(char(qRed(px))); dib.append(char(qAlpha(px)));
        }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < w; ++x)
            if (qAlpha(argb.pixel(x, y)) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        dib += row;
    }
    return dib;
}

QByteArray Png(const QImage& img);

// The icon file with one image per size; `images` by size.
QByteArray FullIcoFile(const std::map<int, QImage>& images)
{
    std::vector<QByteArray> data;
    QByteArray ico;
    PutLE(ico, 0, 2); PutLE(ico, 1, 2); PutLE(ico, quint32(std::size(kWindowsIconSizes)), 2);
    for (int size : kWindowsIconSizes) {
        const auto it = images.find(size);
        if (it == images.end())
            Fail(QString("no %1x%1 icon for Windows").arg(size));
        data.push_back(size >= 256 ? Png(it->second.convertToFormat(QImage::Format_ARGB32)) : Dib32(it->second));
    }
    quint32 offset = quint32(6 + 16 * data.size());
    for (size_t i = 0; i < data.size(); ++i) {
        const int size = kWindowsIconSizes[i];
        ico.append(char(size >= 256 ? 0 : size)); ico.append(char(size >= 256 ? 0 : size)); // 0 is 256
        ico.append('\0'); ico.append('\0');                                                 // no palette
        PutLE(ico, 1, 2); PutLE(ico, 32, 2); PutLE(ico, quint32(data[i].size()), 4); PutLE(ico, offset, 4);
        offset += quint32(data[i].size());
    }
    for (const QByteArray& d : data)
        ico += d;
    return ico;
}

// ---- Output ----

QByteArray Png(const QImage& img)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    if (!img.save(&buf, "PNG"))
        Fail("cannot encode PNG");
    return bytes;
}

using Blobs = std::vector<std::pair<QString, QByteArray>>;

// One table of named byte arrays: `type` {name, bytes, size} entries called `table`, and their `count`.
QByteArray CppTable(const Blobs& blobs, const QByteArray& type, const QByteArray& table, const QByteArray& count,
                    const QByteArray& prefix)
{
    QByteArray s = "namespace {\n";
    for (size_t i = 0; i < blobs.size(); ++i) {
        s += "const unsigned char " + prefix + QByteArray::number(qulonglong(i)) + "[] = {";
        const QByteArray& b = blobs[i].second;
        for (int k = 0; k < b.size(); ++k) {
            if (k % 24 == 0)
                s += "\n";
            s += QByteArray::number(uchar(b[k])) + ",";
        }
        s += "\n};\n";
    }
    s += "}  // namespace\n\nconst " + type + " " + table + "[] = {\n";
    for (size_t i = 0; i < blobs.size(); ++i) {
        const QByteArray id = prefix + QByteArray::number(qulonglong(i));
        s += "    {\"" + blobs[i].first.toLatin1() + "\", " + id + ", sizeof " + id + "},\n";
    }
    s += "};\nconst int " + count + " = " + QByteArray::number(qulonglong(blobs.size())) + ";\n\n";
    return s;
}

QByteArray CppData(const Blobs& pictures, const Blobs& vectors)
{
    return "// Generated by tavimo_artgen from assets/art: the built-in pictures as PNG bytes and the vector\n"
           "// sources the game draws from on screens that scale. Do not edit.\n"
           "#include \"assets/built_in_art.h\"\n\nnamespace tavimo::art {\n\n" +
           CppTable(pictures, "BuiltInPicture", "kBuiltInPictures", "kBuiltInPictureCount", "k") +
           CppTable(vectors, "VectorSource", "kVectorSources", "kVectorSourceCount", "v") + "}  // namespace tavimo::art\n";
}

}  // namespace

// Usage: tavimo_artgen <assets/art folder> <output folder> [<preview folder>]
//        tavimo_artgen --bake <assets/art folder>
//        tavimo_artgen --large <assets/art folder> <output .cpp> <factor>
// Writes built_in_art.cpp, tavimo.ico (MAINICON), tavimo-windows.ico (every size Windows shows), tavimo.png and icons/<size>.png (and, with a preview
// folder, every picture as a PNG enlarged 8 times for looking at). --bake renders the pictures
// that come from SVG sources into the art folder's baked/, which the first form reads.
int main(int argc, char** argv)
{
    if (argc == 5 && QByteArray(argv[1]) == "--large") {
        // The board's vector pictures rendered FACTOR times as large, as a table for a Qt without
        // SVG support to scale down to a screen's size.
        const QString src = QString::fromLocal8Bit(argv[2]);
        const int factor = QByteArray(argv[4]).toInt();
        if (factor < 1)
            Fail("--large: the factor must be a whole number from 1");
        Blobs large;
        for (const PictureSpec& spec : kPictures)
            if (spec.use == tavimo::art::Use::Board && !spec.scalable.empty())
                large.push_back({Latin1(spec.name), Png(RenderSvg(src + "/" + Latin1(spec.scalable), spec.width * factor,
                                                                  spec.height * factor))});
        WriteFile(QString::fromLocal8Bit(argv[3]),
                  "// Generated by tavimo_artgen --large from assets/art: the board's vector pictures rendered large.\n"
                  "// Do not edit.\n#include \"assets/built_in_art.h\"\n\nnamespace tavimo::art {\n\n" +
                      CppTable(large, "BuiltInPicture", "kLargeVectorPictures", "kLargeVectorPictureCount", "l") +
                      "}  // namespace tavimo::art\n");
        return 0;
    }
    if (argc == 3 && QByteArray(argv[1]) == "--bake") {
        const QString src = QString::fromLocal8Bit(argv[2]);
        QDir().mkpath(src + "/" + kBakedFolder);
        for (const Rasterised& r : RasterisedPictures())
            WriteFile(src + "/" + kBakedFolder + "/" + r.name + ".png", Png(Render(r, src)));
        return 0;
    }
    if (argc < 3 || argc > 4)
        Fail("usage: tavimo_artgen <art source folder> <output folder> [<preview folder>]\n"
             "       tavimo_artgen --bake <art source folder>   (renders the SVG sources into baked/)");
    const QString src = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);

    std::vector<std::pair<QString, QImage>> pictures;
    QImage icon;
    QString iconSource;
    std::map<int, QImage> windowsIcons; // by size: the icon and its other sizes
    for (const PictureSpec& spec : kPictures) {
        const QString name = Latin1(spec.name);
        const QImage img = Make(spec, src);
        if (img.size() != QSize(spec.width, spec.height))
            Fail(QString("%1 is %2x%3, not %4x%5")
                     .arg(name).arg(img.width()).arg(img.height()).arg(spec.width).arg(spec.height));
        if (spec.use == tavimo::art::Use::Icon) {
            icon = img;
            iconSource = Latin1(spec.source);
        }
        pictures.push_back({name, img});
        if (spec.use == tavimo::art::Use::IconSize) {
            windowsIcons[spec.width] = img;
            QDir().mkpath(out + "/icons");
            WriteFile(out + QString("/icons/%1.png").arg(spec.width), Png(img));
        }
        // Toolbar images for screens that scale: twice and three times as large.
        if (spec.use == tavimo::art::Use::Toolbar && !spec.scalable.empty())
            for (int scale : tavimo::art::kToolbarScales)
                pictures.push_back({name + QString("@%1x").arg(scale), BakedPicture(name + QString("@%1x").arg(scale), src)});
    }
    if (icon.isNull())
        Fail("the picture table names no icon");

    Blobs blobs;
    for (const auto& [name, img] : pictures)
        blobs.push_back({name, Png(img)});
    // Drawn anew from their vectors on screens that scale; the generators draw the other board pictures.
    Blobs vectors;
    for (const PictureSpec& spec : kPictures)
        if (spec.use == tavimo::art::Use::Board && !spec.scalable.empty())
            vectors.push_back({Latin1(spec.name), ReadFile(src + "/" + Latin1(spec.scalable))});
    WriteFile(out + "/built_in_art.cpp", CppData(blobs, vectors));
    WriteFile(out + "/tavimo.ico", IcoFile(icon, iconSource));
    windowsIcons[icon.width()] = icon;
    WriteFile(out + "/tavimo-windows.ico", FullIcoFile(windowsIcons));
    WriteFile(out + "/tavimo.png", Png(icon));
    WriteFile(out + QString("/icons/%1.png").arg(icon.width()), Png(icon));

    if (argc == 4) {
        const QString preview = QString::fromLocal8Bit(argv[3]);
        QDir().mkpath(preview);
        for (const auto& [name, img] : pictures) {
            const int zoom = img.width() >= 400 ? 1 : 8;
            WriteFile(preview + "/" + name + ".png",
                      Png(img.scaled(img.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
        }
    }
    return 0;
}
