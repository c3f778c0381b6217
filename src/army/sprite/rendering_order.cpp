#include "army/sprite/rendering_order.hpp"

#include "engine/render/graphics.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/references.hpp"

using namespace Engine;

namespace Qv::TwoD {
namespace {

Ref<RenderingOrderManager> current;

}  // namespace

int RenderingOrderRegister::OrderSort(const SpriteRenderer& a, const SpriteRenderer& b) {
    return (a.SortingOrder() > b.SortingOrder()) - (a.SortingOrder() < b.SortingOrder());
}

void RenderingOrderRegister::Describe(Fields& fields) {
    fields.Add("spriteRenderers", spriteRenderers);
}

void RenderingOrderRegister::OnCreate() {
    spriteRenderer_ = Object().GetComponentInChildren<SpriteRenderer>();
    std::erase(spriteRenderers, nullptr);
    std::stable_sort(spriteRenderers.begin(), spriteRenderers.end(),
                     [](const SpriteRenderer* a, const SpriteRenderer* b) { return OrderSort(*a, *b) < 0; });
}

void RenderingOrderRegister::OnActivate() {
    if (!current) SceneObject::Create("Rendering Order Manager")->AddComponent<RenderingOrderManager>();
    current->Add(this);
}

void RenderingOrderRegister::OnDeactivate() {
    WithdrawOrderRegister(this);
}

RenderingOrderManager* RenderingOrderManager::instance() {
    return current;
}

void RenderingOrderManager::OnCreate() {
    current = this;
    list.reserve(MAX);
}

void RenderingOrderManager::OnDispose() {
    list.clear();
    if (current == this) current = nullptr;
}

void RenderingOrderManager::Add(RenderingOrderRegister* t) {
    if (t && !t->spriteRenderers.empty()) Generic::SmartList::Add(list, t);
}

void RenderingOrderManager::LateUpdateMe() {
    std::erase(list, nullptr);
    // The numbers matter only to a frame that is drawn. The sort starts from the order that it last left, so the first
    // frame drawn after a pause repairs everything that moved meanwhile.
    if (!Graphics::IsDrawing()) return;
    InsertionSort::Sort(list, SortBy::Z);
    int order = 0;
    const auto number = [&order](SpriteRenderer* renderer) {
        if (renderer) renderer->SetSortingOrder(order);
        ++order;
    };
    for (const RenderingOrderRegister* figure : list) {
        if (figure->spriteRenderers.empty()) number(figure->spriteRenderer());
        for (SpriteRenderer* renderer : figure->spriteRenderers) number(renderer);
    }
}

RenderingOrderRegister* AttachOrderRegister(SceneObject& object, const std::vector<SpriteRenderer*>& renderers) {
    auto* added = object.AddComponent<RenderingOrderRegister>();
    added->spriteRenderers.assign(renderers.begin(), renderers.end());
    if (current) current->Add(added);
    return added;
}

void WithdrawOrderRegister(RenderingOrderRegister* orderRegister) {
    if (current && orderRegister) current->Remove(orderRegister);
}

}  // namespace Qv::TwoD

void Qv2DGroupOrder::OnActivate() {
    using namespace Qv::TwoD;
    if (!renderOrder) {
        renderOrder = AttachOrderRegister(Object(), Object().GetComponentsInChildren<SpriteRenderer>());
    } else if (renderOrder->IsActiveAndEnabled() && RenderingOrderManager::instance()) {
        // When the whole object comes back, the register offers itself.
        RenderingOrderManager::instance()->Add(renderOrder);
    }
}
