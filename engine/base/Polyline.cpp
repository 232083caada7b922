/*
 * Walks the path segment by segment, putting out a point after each further step of length and
 * carrying the remainder round corners.
 */
#include "engine/base/Polyline.h"

namespace engine::math {

std::vector<Vector3> ResampleEvenly(const std::vector<Vector3>& p, float step) {
    std::vector<Vector3> out;
    if (p.empty() || step <= 0) return out;
    out.push_back(p[0]);
    float carry = 0;  // distance walked since the last point put out
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        Vector3 d = p[i + 1] - p[i];
        float len = glm::length(d);
        float at = step - carry;
        while (at <= len) {
            out.push_back(p[i] + d * (at / len));
            at += step;
        }
        // With step 2 and carry 0, a segment of length 5 gives points at 2 and 4; at ends at 6, so
        // carry becomes 1.
        carry = len - (at - step);
    }
    return out;
}

}  // namespace engine::math
