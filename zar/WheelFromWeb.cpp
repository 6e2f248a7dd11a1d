/*
 * Has the quiz controller fetch the question document and puts its categories on the wheel. Start
 * locks the start button and passes two callbacks: one builds the categories and reports whether
 * the document was usable, the other lifts the wait whatever its flag says.
 */
#include "zar/WheelFromWeb.h"

#include "platform/core/Catalogue.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/xml/Xml.h"
#include "zar/Category.h"
#include "zar/ZarCategorySelector.h"
#include "zar/ZarGameController.h"

namespace nadi {

void WheelFromWeb::Start() {
    ZarGameController* q = quiz.Get();
    if (address.empty() || !q) return;
    SetWaiting(true);
    // The callbacks may outlive this component, so they look it up through a handle instead of
    // keeping a raw pointer.
    Handle<WheelFromWeb> self(this);
    q->FetchWebDocument(
        address,
        [self](const std::shared_ptr<const XmlDocument>& document) {
            WheelFromWeb* w = self.Get();
            return w && w->TakeCategories(document);
        },
        [self](bool) {
            if (WheelFromWeb* w = self.Get()) w->SetWaiting(false);
        });
}

bool WheelFromWeb::TakeCategories(const std::shared_ptr<const XmlDocument>& document) {
    ZarCategorySelector* wheel = selector.Get();
    Node* parent = holder.Get();
    if (!wheel || !parent || !document || !readCategories) return false;
    // Everything read goes under one new node, so a document without categories is undone by
    // destroying it.
    Node* fresh = parent->AddChild("FromWeb");
    fresh->EditRect().sizeDelta = {0, 0};
    const std::vector<Category*> read = readCategories(document, *fresh);
    if (read.empty()) {
        fresh->Destroy();
        return false;
    }
    std::vector<Handle<Category>> list;
    for (Category* c : read) list.push_back(c);
    // Done before the replacement, which moves the list away and builds slices on the shaped
    // wheel.
    if (wheel->categoryWheelObject && shapeWheel) shapeWheel(*wheel->categoryWheelObject, int(list.size()));
    wheel->ReplaceCategories(std::move(list));
    return true;
}

void WheelFromWeb::SetWaiting(bool waiting) {
    if (Node* b = startButton.Get())
        if (Button* button = b->Get<Button>()) button->interactable = !waiting;
    if (Node* h = hint.Get())
        if (Text* t = h->Get<Text>()) t->SetText(Shown(waiting ? "下載題目中…" : "轉好了就按開始"));
}

}  // namespace nadi
