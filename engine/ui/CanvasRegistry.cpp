/*
 * Keeps a list of canvas pointers without duplicates, in insertion order.
 */
#include "engine/ui/CanvasRegistry.h"

#include <algorithm>

namespace engine::ui {

void CanvasRegistry::Add(Canvas* canvas) {
    // Adding a canvas again leaves its place unchanged.
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void CanvasRegistry::Remove(Canvas* canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), canvas), canvases_.end());
}

}  // namespace engine::ui
