// MeshFactory: the game's procedural meshes, made in code. Each call builds a new mesh; build a kind
// once and share the pointer between renderers so identical objects draw as one instanced batch.
//
// Sizes are world units; every mesh is centred on its local origin unless noted ("standing" meshes sit
// on y = 0 so that the object's position is the point on the ground). Vertex colours are white unless
// noted, so the material colour tints them.
#pragma once
#include <cstdint>

#include "engine/render/Mesh.h"

namespace engine {

enum class EarStyle : uint8_t { Pointy, Round, Floppy, Long, Tiny };
enum class TailStyle : uint8_t { Fluffy, Thin, Curl, Stub, Plume };
enum class EggPiece : uint8_t { Top, Bottom, Crack };

class MeshFactory {
public:
    // Basic shapes (centred).
    static MeshPtr Box(Vector3 size = Vector3::one());
    static MeshPtr Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Capsule along y; `height` includes both caps.
    static MeshPtr Capsule(float radius = 0.5f, float height = 2.0f, int segments = 20, int capRings = 6);
    static MeshPtr Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // Cone along y, base at -height/2, tip at +height/2.
    static MeshPtr Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // Ring-shaped tube lying flat (around y), centred.
    static MeshPtr Torus(float radius = 0.5f, float tube = 0.08f, int segments = 32, int sides = 10);
    // Flat quad of `size`; faces -z (towards a camera looking along +z), or up when `facingUp`.
    static MeshPtr Quad(Vector2 size = Vector2::one(), bool facingUp = false);

    // Game shapes (standing on y = 0 unless noted).
    // A cut gem: a pointed top, a band of facets and a short pointed base, flat shaded. `seed`
    // varies the facet heights slightly so a field of crystals does not look stamped.
    static MeshPtr Crystal(float radius = 0.4f, float height = 1.2f, int facets = 6, uint32_t seed = 0);
    // A cluster of 3-5 crystals on a shared base (the world's breakable crystal rocks).
    static MeshPtr CrystalCluster(float size = 1.0f, uint32_t seed = 0);
    // Egg with the pointed end up; vertex colours white (tier colour comes from the material).
    static MeshPtr Egg(float radius = 0.35f, float height = 0.9f, int segments = 24, int rings = 16);
    // One piece of the same egg broken along a zig-zag round its middle with `teeth` points: the
    // open Top or Bottom shell (draw it double-sided), or the Crack line itself, a thin strip along
    // the break standing just proud of the shell. Pieces of one size fit together at the origin.
    static MeshPtr EggShell(EggPiece piece, float radius = 0.35f, float height = 0.9f, int teeth = 7, int segments = 42,
                            int rings = 10);
    // A slab of `size` (x, z) and `thickness` with rounded corners and a softly bevelled top edge;
    // its top face is at y = 0.
    static MeshPtr GroundTile(Vector2 size = {4, 4}, float cornerRadius = 0.4f, float thickness = 0.3f);
    // A coin standing on its edge, face towards -z, centred; a raised rim ring on both faces.
    static MeshPtr Coin(float radius = 0.3f, float thickness = 0.08f, int segments = 28);
    // Flat ring lying on the ground (y = 0), facing up. uv.x runs 0..1 around the ring (starting at
    // +z, clockwise seen from above), uv.y from the inner (0) to the outer (1) edge.
    static MeshPtr Ring(float innerRadius = 0.8f, float outerRadius = 1.0f, int segments = 48);
    // Soft round blob (a disc facing up with vertex alpha falling to 0 at the rim) for ground shadows.
    static MeshPtr BlobShadow(float radius = 0.5f, int segments = 24);

    // Animal body kit: low-poly, rounded parts for pets and the player, meant to be placed as children
    // of one object (so each part can be moved by animation). Sizes are for an animal about 1 unit
    // long; scale the parent for bigger ones. Each part is centred on its attachment point:
    //   body  - a rounded bean, length along z, centred; blend shapes 0 "Squash" (flatter, wider)
    //           and 1 "Stretch" (taller, thinner).
    //   head  - a round head with a small snout towards +z, two dark eyes with white highlights and a
    //           nose (vertex colours); centred; blend shape 0 "Blink" (eyes close). Without `muzzle`
    //           the snout and nose are left out, for a separately coloured AnimalMuzzle.
    //   muzzle - the head's snout and nose alone, in the head's frame (place it at the head's origin).
    //   ear   - base at the origin, pointing up (+y).
    //   leg   - a short rounded stub, top at the origin, hanging down to -length.
    //   tail  - base at the origin, extending towards -z.
    //   wing  - a feathered wing for the left side: root at the origin, spreading towards -x and up;
    //           mirror it (x scale -1) for the right.
    //   crown - a band with points, standing on y = 0.
    //   horn  - a gently curved, ridged horn, base at the origin, pointing up and a little forwards.
    static MeshPtr AnimalBody(float length = 1.0f, float width = 0.7f, float height = 0.6f);
    static MeshPtr AnimalHead(float radius = 0.35f, float snout = 0.35f, bool muzzle = true);
    static MeshPtr AnimalMuzzle(float radius = 0.35f, float snout = 0.35f);
    static MeshPtr AnimalEar(EarStyle style = EarStyle::Pointy, float size = 0.25f);
    static MeshPtr AnimalLeg(float length = 0.3f, float radius = 0.1f);
    static MeshPtr AnimalTail(TailStyle style = TailStyle::Fluffy, float length = 0.4f);
    static MeshPtr AnimalWing(float span = 0.5f);
    static MeshPtr Crown(float radius = 0.16f, float height = 0.14f, int points = 5);
    static MeshPtr Horn(float length = 0.3f, float radius = 0.06f);
};

}  // namespace engine
