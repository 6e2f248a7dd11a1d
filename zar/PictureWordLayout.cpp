/*
 * Lays the word out as a strip along one edge while the picture is active, or across the node
 * otherwise, and again only when that changes.
 */
#include "zar/PictureWordLayout.h"

#include "platform/core/Node.h"
#include "platform/ui/Text.h"

namespace nadi {

void PictureWordLayout::Update() {
    Node* picture = GetNode().Child("Image");
    Node* word = GetNode().Child("Text");
    if (!word) return;
    const bool shown = picture && picture->ActiveSelf();
    // Without laidOut the first pass could be skipped, if withPicture already matched.
    if (shown == withPicture && laidOut) return;
    laidOut = true;
    withPicture = shown;
    if (shown) {
        // Anchors and pivot share this edge, so offsets run inward from it: -8 is 8 below the top,
        // 6 is 6 above the bottom.
        const float edge = wordOnTop ? 1.0f : 0.0f;
        word->EditRect().anchorMin = {0, edge};
        word->EditRect().anchorMax = {1, edge};
        word->EditRect().pivot = {0.5f, edge};
        word->EditRect().anchoredPosition = {0, wordOnTop ? -8.0f : 6.0f};
        word->EditRect().sizeDelta = {-16, wordStripHeight};
    } else {
        word->EditRect().Stretch(10, 8, 10, 8);
    }
    if (Text* t = word->Get<Text>()) t->Edit().fontSize = shown ? withPictureFont : withoutPictureFont;
}

}  // namespace nadi
