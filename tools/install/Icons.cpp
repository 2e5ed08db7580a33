// Draws the game's icon at the sizes that a Linux desktop looks for, as the PNG files that an installed game carries:
// vallowyn-icons ICON.svg FOLDER SIZE... writes FOLDER/SIZE.png for each size.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: vallowyn-icons ICON.svg FOLDER SIZE...\n");
        return 2;
    }
    const std::filesystem::path folder = argv[2];
    std::filesystem::create_directories(folder);
    for (int argument = 3; argument < argc; ++argument) {
        const int size = std::atoi(argv[argument]);
        SDL_RWops* source = SDL_RWFromFile(argv[1], "rb");
        SDL_Surface* icon = source && size > 0 ? IMG_LoadSizedSVG_RW(source, size, size) : nullptr;
        if (source) SDL_RWclose(source);
        const std::string file = (folder / (std::string(argv[argument]) + ".png")).string();
        // SDL_image draws with straight alpha, which is what PNG keeps, so the surface is written as it is.
        const bool written = icon && IMG_SavePNG(icon, file.c_str()) == 0;
        if (icon) SDL_FreeSurface(icon);
        if (!written) {
            std::fprintf(stderr, "vallowyn-icons: %s at %s pixels: %s\n", argv[1], argv[argument], SDL_GetError());
            return 1;
        }
    }
    return 0;
}
