#pragma once
// A body of the play field: the ball that fills up, and bodies that spin, drift or break others.
// The fill is shown by a copy of the ball's mesh whose vertices are cut at a height: the mesh spans
// heights -2 to +2, level 0 flattens it to -2 and level 1 leaves it whole.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Qent {
class Mesh;
}

namespace QentGame {

class BlockManager : public Qent::Component {
public:
    static constexpr int kBreaker = 1;
    static constexpr int kDrifter = 2;
    static constexpr int kSpinner = 3;

    int kind = 0;
    int state = 0;  // -1 once the body's turn has ended
    int serial = 0;
    int spinDirection = 1;
    float speed = 1.0f;
    Qent::Vector3 driftEnd;
    Qent::Vector3 driftWrap;
    int fullPulse = 0;
    float fullTime = 0.0f;
    float finalFill = 0.0f;
    Qent::Ref<Qent::GameObject> fillObject{nullptr};
    Qent::Ref<Qent::GameObject> shellObject{nullptr};
    std::shared_ptr<Qent::Mesh> fillMesh;
    std::vector<Qent::Vector3> baseVertices;
    float fillLevel = 1.0f;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Qent::Collision& collision) override;

    // Takes the fill object's own mesh copy and remembers its shape, then shows fillLevel.
    void InitFillMesh();
    // Levels above 1 stop at 1; below 0 the cut sinks under the mesh (every vertex lands below -2).
    void SetFillLevel(float level);

    // One frame of the body's own motion.
    void Step(float dt);

private:
    // The cut only moves the vertices above it and only bends the faces that cross it, so a new
    // level touches a band of the mesh; the normals come out exactly as a full recalculation's.
    void BuildCutIndex();
    void CutAll(std::vector<Qent::Vector3>& vertices, std::vector<Qent::Vector3>& normals);
    void CutBand(float lo, float hi, std::vector<Qent::Vector3>& vertices,
                 std::vector<Qent::Vector3>& normals);
    void FaceNormal(size_t face, const std::vector<Qent::Vector3>& vertices);
    void VertexNormal(size_t vertex, std::vector<Qent::Vector3>& normals) const;

    float cap_ = 0.0f;
    bool cutReady_ = false;
    std::vector<int> triangles_;
    std::vector<int> byHeight_;        // vertices, highest first
    std::vector<float> heights_;       // their heights, in that order
    std::vector<int> facesByLow_;      // faces by their lowest corner
    std::vector<float> faceLows_;      // those lowest corners, in that order
    std::vector<float> faceHighs_;     // per face
    float tallestFace_ = 0.0f;
    std::vector<Qent::Vector3> faceNormals_;
    std::vector<int> cornerStart_;     // per vertex, into cornerFaces_ (one entry more than vertices)
    std::vector<int> cornerFaces_;     // the faces of each vertex, in face order
    std::vector<uint32_t> touched_;    // per vertex: the cut that last renewed its normal
    std::vector<int> dirty_;
    uint32_t cutStamp_ = 0;
    Qent::Vector3 baseMin_;
    Qent::Vector3 baseMax_;
};

}  // namespace QentGame
