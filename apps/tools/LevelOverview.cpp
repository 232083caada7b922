// One picture of every catalogue level, as the game draws it at its start, in a grid: for
// looking over the whole curve at once (docs/levels.md shows it).
//
//   level-overview OUT.png [--columns N] [--cell WxH]
//
// Each level is loaded in the game scene, drawn offscreen at twice the cell size and scaled
// down, and set in the grid in catalogue order, left to right, top to bottom.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include "apps/tools/ScreenshotSession.h"
#include "apps/tubula/host/GameSession.h"
#include "apps/tubula/view/GameView.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/render/gl/GlHeaders.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/scene/Engine.h"
#include "game/core/LevelContainer.h"
#include "game/core/LevelManager.h"
#include "game/core/Statistics.h"

using namespace tubula;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::printf("usage: level-overview OUT.png [--columns N] [--cell WxH]\n");
        return 2;
    }
    const std::string out = argv[1];
    int columns = 8, cellWidth = 135, cellHeight = 240;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--columns") columns = std::atoi(argv[i + 1]);
        else if (arg != "--cell" || std::sscanf(argv[i + 1], "%dx%d", &cellWidth, &cellHeight) != 2) {
            std::printf("level-overview: bad option %s\n", arg.c_str());
            return 2;
        }
    }
    if (columns < 1 || cellWidth < 8 || cellHeight < 8) return 2;
    const int width = cellWidth * 2, height = cellHeight * 2;

    auto context = engine::gl::OffscreenContext::Create(width, height);
    if (!context) return 1;
    context->Bind();
    GameView view;
    if (!view.Init()) return 1;
    GameSession session;
    if (!StartScreenshotSession(session, "tubula-level-overview", width, height)) return 1;
    auto* manager = engine::FindObjectOfType<LevelManager>();
    auto catalogue = LevelContainer::Load();
    if (!manager || !catalogue) return 1;
    const int count = static_cast<int>(catalogue->Levels().size());
    const int rows = (count + columns - 1) / columns;
    const int mosaicWidth = columns * cellWidth, mosaicHeight = rows * cellHeight;
    std::vector<unsigned char> mosaic(std::size_t(mosaicWidth) * mosaicHeight * 4, 255);
    std::vector<unsigned char> frame(std::size_t(width) * height * 4);
    for (int index = 0; index < count; ++index) {
        // As a player who has come this far meets it: the caption shows its number.
        Statistics::SetPlayerLevel(index + 1);
        Statistics::SetCurrentLevelNumber(index);
        manager->LoadLevel();
        session.RunFrames(40);  // the level is in, the camera fitted, the prompts settled
        context->Bind();
        view.Draw(session.engine(), width, height);
        context->ResolveForRead();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
        const int x0 = (index % columns) * cellWidth, y0 = (index / columns) * cellHeight;
        // Each cell pixel is the mean of two by two frame pixels; GL rows run bottom up.
        for (int y = 0; y < cellHeight; ++y)
            for (int x = 0; x < cellWidth; ++x)
                for (int ch = 0; ch < 4; ++ch) {
                    int sum = 0;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx)
                            sum += frame[(std::size_t(height - 1 - (2 * y + dy)) * width + 2 * x + dx) * 4 + ch];
                    mosaic[(std::size_t(y0 + y) * mosaicWidth + x0 + x) * 4 + ch] =
                        ch == 3 ? 255 : static_cast<unsigned char>(sum / 4);
                }
        std::printf("level %d drawn\n", index + 1);
    }
    if (!stbi_write_png(out.c_str(), mosaicWidth, mosaicHeight, 4, mosaic.data(), mosaicWidth * 4)) {
        std::printf("level-overview: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("wrote %s (%d levels, %d x %d)\n", out.c_str(), count, mosaicWidth, mosaicHeight);
    return 0;
}
