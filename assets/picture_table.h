// Every built-in picture, defined once: its name, size, use, source and key colour.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace tavimo::art {

// The background colours that drawing leaves out (keyed by the bottom-left pixel), as 0xRRGGBB.
inline constexpr std::uint32_t kPieceKey = 0xc7e4ff;  // behind the animals
inline constexpr std::uint32_t kWhiteKey = 0xffffff;  // around the frame and the face

// A colour of the table (0xRRGGBB) as an opaque pixel, 0xAARRGGBB (Qt's QRgb).
constexpr std::uint32_t Opaque(std::uint32_t rgb) { return 0xff000000u | rgb; }

// The larger versions of the toolbar images, drawn for screens that scale: name@2x, name@3x.
inline constexpr std::array<int, 2> kToolbarScales{2, 3};

enum class Use {
    Board,    // drawn into the board picture: a 24-bit bitmap, keyed if `keyed`
    Toolbar,  // a toolbar image, 16 x 16 with a one-bit alpha mask
    Icon,     // the application icon, 32 x 32, 16 colours with a one-bit alpha mask
    IconSize, // the same icon drawn for another size of the desktop's, smooth alpha
};

struct Picture {
    std::string_view name;    // lower case; looked up ignoring case
    int width = 0;
    int height = 0;
    Use use = Use::Board;
    bool keyed = false;       // pixels of the key colour are left undrawn
    std::uint32_t key = 0;    // the key colour, when keyed
    std::string_view source;  // file in assets/art it is made from; empty: drawn by the generator itself
    // File in assets/art with the detail for screens that scale (device pixel ratio above 1): an
    // SVG. Empty where there is none: the generator draws those board pictures at any size, and
    // the icon has its larger sizes (IconSize) of its own.
    std::string_view scalable;
};

// In the order the generator writes them.
inline constexpr std::array<Picture, 25> kPictures{{
    {"ground", 400, 400, Use::Board, false, 0, "", ""},
    {"yellow", 50, 50, Use::Board, false, 0, "", ""},
    {"green", 50, 50, Use::Board, false, 0, "", ""},
    {"frame", 50, 50, Use::Board, true, kWhiteKey, "", ""},
    {"face", 20, 20, Use::Board, true, kWhiteKey, "face.pix", "face.svg"},
    {"bmp1", 40, 40, Use::Board, true, kPieceKey, "bmp1.svg", "bmp1.svg"},
    {"bmp2", 40, 40, Use::Board, true, kPieceKey, "bmp2.svg", "bmp2.svg"},
    {"bmp3", 40, 40, Use::Board, true, kPieceKey, "bmp3.svg", "bmp3.svg"},
    {"bmp4", 40, 40, Use::Board, true, kPieceKey, "bmp4.svg", "bmp4.svg"},
    {"bmp5", 40, 40, Use::Board, true, kPieceKey, "bmp5.svg", "bmp5.svg"},
    {"bmp6", 40, 40, Use::Board, true, kPieceKey, "bmp6.svg", "bmp6.svg"},
    {"toolbar0", 16, 16, Use::Toolbar, false, 0, "toolbar0.pix", "toolbar0.svg"},
    {"toolbar1", 16, 16, Use::Toolbar, false, 0, "toolbar1.pix", "toolbar1.svg"},
    {"toolbar2", 16, 16, Use::Toolbar, false, 0, "toolbar2.pix", "toolbar2.svg"},
    {"toolbar3", 16, 16, Use::Toolbar, false, 0, "toolbar3.pix", "toolbar3.svg"},
    {"toolbar4", 16, 16, Use::Toolbar, false, 0, "toolbar4.pix", "toolbar4.svg"},
    {"toolbar5", 16, 16, Use::Toolbar, false, 0, "toolbar5.pix", "toolbar5.svg"},
    {"mainicon", 32, 32, Use::Icon, false, 0, "mainicon.pix", ""},
    // Pixel by pixel where a pixel counts, from the vector picture above that.
    {"mainicon16", 16, 16, Use::IconSize, false, 0, "mainicon16.pix", ""},
    {"mainicon22", 22, 22, Use::IconSize, false, 0, "mainicon22.pix", ""},
    {"mainicon24", 24, 24, Use::IconSize, false, 0, "mainicon24.pix", ""},
    {"mainicon48", 48, 48, Use::IconSize, false, 0, "mainicon.svg", ""},
    {"mainicon64", 64, 64, Use::IconSize, false, 0, "mainicon.svg", ""},
    {"mainicon128", 128, 128, Use::IconSize, false, 0, "mainicon.svg", ""},
    {"mainicon256", 256, 256, Use::IconSize, false, 0, "mainicon.svg", ""},
}};

// The position of picture `name` in kPictures, compared ignoring ASCII case; -1 if there is none.
constexpr int PictureIndex(std::string_view name)
{
    for (std::size_t i = 0; i < kPictures.size(); ++i) {
        const std::string_view known = kPictures[i].name;
        if (known.size() != name.size())
            continue;
        bool same = true;
        for (std::size_t k = 0; k < name.size() && same; ++k) {
            char c = name[k];
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            same = c == known[k];
        }
        if (same)
            return static_cast<int>(i);
    }
    return -1;
}

// The board picture called `name` (ignoring case), or nullptr for any other name.
constexpr const Picture* FindBoardPicture(std::string_view name)
{
    const int i = PictureIndex(name);
    return i >= 0 && kPictures[static_cast<std::size_t>(i)].use == Use::Board ? &kPictures[static_cast<std::size_t>(i)]
                                                                               : nullptr;
}

}  // namespace tavimo::art
