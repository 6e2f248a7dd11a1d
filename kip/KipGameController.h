#pragma once
// The find-the-named-picture game. Each level shows a target picture with its
// name and the number of copies to find, speaks the name, and fills a grid of
// turned pictures in which the child taps every copy. Each level's cells are
// smaller than the last. The timer, score, pause and end screens are the
// timed-game skeleton's.
#include <string>

#include "kip/KipImages.h"
#include "kip/KipTexts.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "shell/TimedGameController.h"

namespace nadi {

class Button;
class Node;

class KipGameController : public TimedGameController {
    NADI_COMPONENT(KipGameController)
public:
    KipGameController();

    // This game's row of the skeleton's differences.
    static TimedGameTraits Row();

    PictureList imagesList;
    TextList textsList;
    Vec2 hiddenObjectsRange{1, 3};
    int numberOfHiddenObjects = 1;
    float imageSize = 100;
    float imageSizeChange = -5;
    float minimumImageSize = 20;
    float gapRatio = 0;
    Handle<Node> gridObject;
    Handle<Button> imageButton;

    Routine CreateLevel();
    PictureList ShuffleSprites(PictureList objects);
    TextList ShuffleTexts(TextList objects);
    void WrongAnswer(Button* button);
    Routine CorrectAnswer(Handle<Button> button);
    Routine LevelUp(float delay);

    bool PictureMode() const { return imagesList && !imagesList->empty(); }
    bool WordMode() const { return !PictureMode() && textsList && !textsList->empty(); }

protected:
    void FindGameNodes() override;
    void StartGame() override;

private:
    template <class List>
    List Shuffle(List objects);
    int RandomTurn();
    void OnClickWrong(Node& cell);
    void OnClickCorrect(Node& cell);
    void UpdateTargetLabel();
    std::string TargetName() const;
};

}  // namespace nadi
