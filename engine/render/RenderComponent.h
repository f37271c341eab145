#pragma once
// Base of the components that put world draws into the frame (sprites, lines, world text). Registers
// with the RenderModule while active and enabled; without a module it does nothing.
#include <string>

#include "engine/object/Component.h"
#include "engine/render/Renderer.h"

namespace eng {

class RenderModule;

class RenderComponent : public Component {
  TAPES_COMPONENT(RenderComponent, Component)
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("sortingLayerName", &RenderComponent::sortingLayerName);
    r.Field("sortingOrder", &RenderComponent::sortingOrder);
  }
  void OnEnable() override;
  void OnDisable() override;

  // Adds this frame's draws.
  virtual void Submit(RenderModule& module, Renderer& renderer) = 0;

 protected:
  int LayerIndex(const RenderModule& module) const;
  // The nearest enabled SortingGroup on this object or a parent; id -1 when there is none.
  DrawGroup Group(const RenderModule& module) const;
  // A draw sorted by this component's layer, order and group.
  template <class Draw>
  void Sort(Draw& d, const RenderModule& module) const {
    d.sortingLayer = LayerIndex(module);
    d.orderInLayer = sortingOrder;
    d.group = Group(module);
  }
};

}  // namespace eng
