#pragma once

#include <string>
#include <vector>

#include "base/reflect/Fields.h"
#include "engine/motion/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/Picture.h"
#include "engine/scene/Component.h"

namespace vallowyn {

class IAudioProducer;
class ISetPieceService;
class IZoneService;
class NodeLocator;

// Colours one zone of the island by how far the player has restored it: its ground takes the saturation map of its
// set-piece progress, and each of its nodes' art is saturated once the player can see that node restored.
class ZoneSaturation final : public Component {
public:
    static void Describe(Fields<ZoneSaturation>& fields);

    static constexpr std::string_view MapShaderName = "Env_Texture_DayNight";

    void Initialize(IZoneService& zoneService, ISetPieceService& setPieceService, NodeLocator* nodeLocator);
    void InitializeZoneSaturation();
    void InitializeLockedMaterial() const;
    void InitializeNodes();
    void UpdateNodes();
    // The end of the zone's reveal animation calls this.
    void ZoneUnveiled() const;

    PicturePtr GetSatMapAtIndex(int index) const;
    static void SetSaturationMapTextures(const std::vector<MaterialPtr>& materials, const PicturePtr& a,
                                         const PicturePtr& b);
    static void SetSaturationMapLerpValue(const std::vector<MaterialPtr>& materials, float progress);
    void UpdateMaterial(Material& material) const;

    int SatMapIndex() const { return _zoneSatMapIndex; }
    const std::vector<MaterialPtr>& ZoneMaterials() const { return _zoneMaterials; }

    int Zone = 0;
    std::string ZoneId;
    Handle<GameObject> Tint;
    Handle<GameObject> ZoneTransform;
    std::vector<PicturePtr> SaturationMapZones;

private:
    template <class Apply>
    void ForEachViewableNode(Apply apply) const;

    std::vector<MaterialPtr> _zoneMaterials;
    PicturePtr _satMapA;
    PicturePtr _satMapB;
    int _zoneSatMapIndex = 0;
    float _satMapLepValue = 0;
    IZoneService* _zoneService = nullptr;
    ISetPieceService* _setPieceService = nullptr;
    NodeLocator* _nodeLocator = nullptr;
};

// Colours every zone of the island when it loads, and again when a zone opens or a set piece starts.
class WorldSaturationGradientListener final : public Component {
public:
    static void Describe(Fields<WorldSaturationGradientListener>& fields);

    std::vector<Handle<ZoneSaturation>> Zones;

private:
    void OnFirstRun() override;
};

// Plays a zone's reveal and its phase animations when the island screen or the story asks for them.
class ZoneAnimationListener final : public Component {
public:
    static void Describe(Fields<ZoneAnimationListener>& fields);

    std::string ZoneId;
    Handle<Animator> ZoneAnimator;
    std::string AudioEventName;
    std::vector<std::string> PhaseTriggerNames;
    std::vector<std::string> UnveilingTriggerNames;
    int DelayMs = 0;

private:
    void OnCreated() override;

    static Task<> SetTriggers(Scope& work, ZoneAnimationListener& self, std::vector<std::string> triggers);

    IAudioProducer* _audioProducer = nullptr;
};

} // namespace vallowyn
