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
    // Those that outlive it are listed by no manager, and the next one counts them from nothing.
    for (RenderingOrderRegister* figure : list) {
        if (!figure) continue;
        figure->listedAt_ = RenderingOrderRegister::kUnlisted;
        figure->listings_ = 0;
    }
    list.clear();
    if (current == this) current = nullptr;
}

void RenderingOrderManager::Add(RenderingOrderRegister* t) {
    if (!t || t->spriteRenderers.empty()) return;
    // One listed twice keeps the place of its first entry. Where that is not known, the new entry stands in: taking
    // out one listed more than once searches anyway, so the count is all that must hold.
    if (t->listedAt_ >= list.size() || list[t->listedAt_] != t) t->listedAt_ = list.size();
    list.emplace_back(t);
    ++t->listings_;
}

void RenderingOrderManager::Remove(RenderingOrderRegister* t) {
    if (!t || t->listings_ <= 0) return;
    size_t index = t->listedAt_;
    if (t->listings_ > 1 || index >= list.size() || list[index] != t) {
        const int found = Generic::SmartList::IndexOf(list, t);
        if (found < 0) {
            t->listings_ = 0;
            return;
        }
        index = static_cast<size_t>(found);
    }
    if (index == t->listedAt_) t->listedAt_ = RenderingOrderRegister::kUnlisted;
    --t->listings_;
    list[index] = nullptr;
    ++gaps;
}

void RenderingOrderManager::CloseGaps() {
    std::erase(list, nullptr);
    gaps = 0;
}

void RenderingOrderManager::NoteIndices() {
    // From the back, so that one listed twice is left with the place of its first entry.
    for (size_t index = list.size(); index-- > 0;) list[index]->listedAt_ = index;
}

void RenderingOrderManager::LateUpdateMe() {
    // The numbers matter only to a frame that is drawn. The sort starts from the order that it last left, so the first
    // frame drawn after a pause repairs everything that moved meanwhile; until then the gaps wait, unless they have
    // come to be a quarter of the list.
    if (!Graphics::IsDrawing()) {
        if (gaps * 4 >= list.size() && gaps > 0) {
            CloseGaps();
            NoteIndices();
        }
        return;
    }
    CloseGaps();
    InsertionSort::Sort(list, SortBy::Z);
    NoteIndices();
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
