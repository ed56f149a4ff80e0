#pragma once
// Animates its object's mesh as gentle waves and scrolls the texture of its material, optionally
// against the main camera's movement so the surface seems to stay put while the view moves.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace Qent {
class Material;
class Mesh;
}  // namespace Qent

namespace QentGame {

class WaveGen : public Qent::Component {
public:
    // Scene settings.
    float waveHeight = 0.1f;  // 0 switches the vertex animation off
    float waveSpeed = 1.0f;
    float noiseHeight = 1.0f;
    float noiseOffset = 1.0f;
    bool animate = true;
    bool scrollTexture = false;
    Qent::Vector2 scrollSpeed;  // offset change per second
    std::string textureProperty;
    Qent::Vector2 wrapPeriod;  // per axis; 0 leaves that axis unwrapped
    bool followCamera = true;
    float followFactor = 1.0f;
    std::array<int, 2> followAxes{0, 2};  // world axes feeding the offset's x and y

    std::shared_ptr<Qent::Mesh> waveMesh;
    std::shared_ptr<Qent::Material> waveMaterial;
    std::vector<Qent::Vector3> baseVertices;  // the mesh as first read
    Qent::Vector3 lastCameraPosition;

    void Start() override;
    void Update() override;
    // Stops the waves and gives the mesh its first-read shape back.
    void Reset();

    // Height of a resting vertex v at time t.
    float WaveY(const Qent::Vector3& v, float t) const;

private:
    void MoveVertices(float t);
    void ScrollTexture(float dt);
    std::vector<Qent::Vector3> moved_;
};

}  // namespace QentGame
