#pragma once
// With --questions-url the wheel's slices are the downloaded document's
// categories, so every round asks the slice that was picked. While the
// document is on its way the wheel says so and cannot be started; if it
// fails, the quiz's panel offers the built-in categories.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace nadi {

class Category;
struct XmlDocument;
class ZarCategorySelector;
class ZarGameController;

class WheelFromWeb : public Component {
    NADI_COMPONENT(WheelFromWeb)
public:
    Handle<ZarGameController> quiz;
    Handle<ZarCategorySelector> selector;
    Handle<Node> startButton, hint, holder;
    std::string address;
    // How the scene reads a document's categories under a holder node, and
    // how it shapes its wheel for a number of slices.
    std::function<std::vector<Category*>(const std::shared_ptr<const XmlDocument>& document, Node& holder)>
        readCategories;
    std::function<void(Node& wheelRoot, int categoryCount)> shapeWheel;

    void Start() override;

private:
    bool TakeCategories(const std::shared_ptr<const XmlDocument>& document);
    void SetWaiting(bool waiting);
};

}  // namespace nadi
