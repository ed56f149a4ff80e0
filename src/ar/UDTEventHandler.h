#pragma once
// Image-target placement: keeps the data set of user-defined targets, passes every camera-frame quality
// change to the AR controller, builds a target from the frame on request and turns each new target into
// a tracked object (a copy of the target template) that the controller carries the board on. The set
// keeps one target: each new one replaces the last.
#include <memory>
#include <string>

#include "platform/ar/ARTypes.h"
#include "platform/ar/IUserDefinedTargetEventHandler.h"
#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace Qent {
class DataSet;
class ImageTargetBehaviour;
class ObjectTracker;
class UserDefinedTargetBuilder;
}  // namespace Qent

namespace QentGame {

class UDTEventHandler : public Qent::Component, public Qent::IUserDefinedTargetEventHandler {
public:
    // Scene settings: the template copied for every new target (its root carries an image target
    // behaviour, its first child holds the board), with the template's trackable name and size.
    Qent::TemplatePtr targetTemplate;
    std::string targetTemplateName = "UserTarget";
    Qent::Vector2 targetTemplateSize{10.0f, 7.5f};

    Qent::Ref<Qent::UserDefinedTargetBuilder> targetBuilder{nullptr};
    std::shared_ptr<Qent::DataSet> targetDataSet;
    Qent::FrameQuality frameQuality = Qent::FrameQuality::None;
    int targetCounter = 0;

    void Awake() override;
    void OnDestroy() override;

    // The object tracker fetched when the builder was ready (nullptr before, or once AR has ended).
    Qent::ObjectTracker* objectTracker() const;

    void OnBuilderReady();
    void OnFrameQualityUpdate(Qent::FrameQuality quality);
    void OnNewTargetSource(const Qent::TrackableSource& source);
    void BuildNewTarget();
    void ExtendedTrackingOnFirstTarget();

    void OnInitialized() override { OnBuilderReady(); }
    void OnFrameQualityChanged(Qent::FrameQuality q) override { OnFrameQualityUpdate(q); }
    void OnNewTrackableSource(const Qent::TrackableSource& s) override { OnNewTargetSource(s); }

private:
    Qent::GameObject* CopyTemplate();
    bool trackerFetched_ = false;
};

}  // namespace QentGame
