#pragma once

#include <functional>
#include <string>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/controls/Button.h"

namespace vallowyn {

// An icon with a bubble behind it.
class ImageWithBubble : public Component {
public:
    static void Describe(Fields<ImageWithBubble>& fields);

    void ToggleBubble(bool on) { _background->SetEnabled(on); }
    void SetArt(Sprite sprite) { _image->SetSprite(std::move(sprite)); }
    void SetAlpha(float alpha) { _image->SetAlpha(alpha); }
    void SetActive(bool on) { Object().SetActive(on); }
    Image& GetImage() const { return *_image; }

private:
    Handle<Image> _background;
    Handle<Image> _image;
};

// One of the icons that fly to the HUD. It is free while its object is inactive.
class CollectionAnimationItem final : public ImageWithBubble {
public:
    static void Describe(Fields<CollectionAnimationItem>& fields);

    // Shows the picture of a key once it has come. A picture that does not come leaves the icon as it was, and one that
    // comes after the icon has been given another key is dropped.
    void ShowArt(const std::string& key);
    // Without an action, taps pass through the icon to whatever lies below.
    void OnInteracted(std::function<void()> action);
    void TogglePlusIcon(bool on) { _plusIcon->Object().SetActive(on); }
    Image& GetPlusImage() const { return *_plusIcon; }
    void SetPosition(glm::vec2 position) { Object().SetPosition({position, 0}); }
    void ToggleVisibility(bool on) { _canvasGroup->SetAlpha(on ? 1 : 0); }
    CanvasGroup& GetCanvasGroup() const { return *_canvasGroup; }

    // Ends whatever moves the icon, and gives the scope for what moves it next.
    const Scope& BeginMotion();

private:
    void OnCreated() override;
    void OnDisabled() override { _motion.Clear(); }

    Handle<Image> _plusIcon;
    Handle<Button> _button;
    Handle<CanvasGroup> _canvasGroup;
    std::function<void()> _action;
    std::string _artKey;
    SubscriptionGroup _motion{*this};
};

} // namespace vallowyn
