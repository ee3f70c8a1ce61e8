// Texture coordinates of the four corners of a polygon.
//
// The rasteriser walks edge A-B and edge C-D of the quad (A is the corner the rotation
// names, B the one before it, C the one after, D the opposite one) and draws one line
// from the first edge to the second per step: the rows of the texture region run along
// A-B, its columns along the lines, so A takes the region's first column and row, B its
// last row, C its last column and D both.
#include "shell/obj_mapping.h"

#include <cmath>

namespace shell {

namespace {

constexpr int CORNERS = 4;
constexpr int32_t OFFSET_BITS = 0xFF;
constexpr int ROTATION_SHIFT = 8;
constexpr int32_t ROTATION_BITS = 3;
constexpr int TILED_SHIFT = 16;

int32_t scaleDivisor(int32_t scale) {
    static const int32_t DIVISORS[] = {8, 16, 32, 64, 4, 2, 1, 1};
    return DIVISORS[scale & 7];
}

double distance(const content::Vertex& a, const content::Vertex& b) {
    double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

void cornerTexturePoints(const content::Polygon& p, const content::Texture& texture, TexturePoint out[4]) {
    int r = (p.shading >> ROTATION_SHIFT) & ROTATION_BITS;
    const int role[CORNERS] = {r, (r + 3) & 3, (r + 1) & 3, (r + 2) & 3};  // A, B, C, D
    double width = texture.width > 0 ? texture.width : 1;
    double height = texture.height > 0 ? texture.height : 1;
    int32_t divisor = scaleDivisor(p.textureScale);
    double u0 = p.texU & OFFSET_BITS;
    double v0 = p.texV & OFFSET_BITS;
    bool mirrorU = p.texU < 0;
    bool mirrorV = p.texV < 0;
    // Texels across the lines (u) and along the edges (v) for each corner role.
    double spanU[CORNERS];
    double spanV[CORNERS];
    if (((p.shading >> TILED_SHIFT) & OFFSET_BITS) != 0) {
        const content::Vertex* v = p.vertices;
        spanU[0] = spanV[0] = 0;
        spanU[1] = 0;
        spanV[1] = distance(v[role[0]], v[role[1]]) / divisor;
        spanU[2] = distance(v[role[0]], v[role[2]]) / divisor;
        spanV[2] = 0;
        spanU[3] = distance(v[role[1]], v[role[3]]) / divisor;
        spanV[3] = distance(v[role[2]], v[role[3]]) / divisor;
    } else {
        double regionU = width / divisor;
        double regionV = height / divisor;
        if (u0 + regionU > width) regionU = width - u0;
        if (v0 + regionV > height) regionV = height - v0;
        const double columns[CORNERS] = {0, 0, regionU, regionU};
        const double rows[CORNERS] = {0, regionV, 0, regionV};
        for (int k = 0; k < CORNERS; ++k) {
            spanU[k] = columns[k];
            spanV[k] = rows[k];
        }
    }
    double fullU = spanU[2] > spanU[3] ? spanU[2] : spanU[3];
    double fullV = spanV[1] > spanV[3] ? spanV[1] : spanV[3];
    for (int k = 0; k < CORNERS; ++k) {
        double u = u0 + (mirrorU ? fullU - spanU[k] : spanU[k]);
        double v = v0 + (mirrorV ? fullV - spanV[k] : spanV[k]);
        out[role[k]] = TexturePoint{u / width, 1.0 - v / height};
    }
}

}  // namespace shell
