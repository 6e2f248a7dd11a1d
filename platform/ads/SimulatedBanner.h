#pragma once
// A simulated banner: it loads after the network's delay (or fails to fill)
// and then shows as a strip along the bottom or the top of the screen. The
// strip lives under the engine's kept nodes, so it stays across scene loads.
// Like the real thing, a loaded banner shows unless it was hidden.
#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "platform/core/Handle.h"
#include "platform/services/IAds.h"

namespace nadi {

class Node;
class SimulatedAdNetwork;

class SimulatedBanner final : public IBannerAd, public std::enable_shared_from_this<SimulatedBanner> {
public:
    enum class State { Idle, Loading, Loaded, Failed, Destroyed };
    static constexpr const char* kStripName = "SimulatedBanner";

    SimulatedBanner(std::shared_ptr<SimulatedAdNetwork> network, std::string adUnitId, AdSize size,
                    AdPosition position);
    ~SimulatedBanner() override;

    void Load(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    bool IsLoaded() const override { return state == State::Loaded; }
    bool IsShown() const override { return state == State::Loaded && wantShown; }

    void Advance(float realDeltaTime);
    // Real seconds until a load in progress ends; infinity when none is.
    double SecondsUntilLoaded() const {
        return state == State::Loading ? std::max(0.0, double(loadLeft)) : std::numeric_limits<double>::infinity();
    }

    // The strip's height in scene units for a scene of this size: an
    // adaptive banner takes an eighth of the shorter edge, within 50..90.
    static float HeightFor(AdSize size, float sceneWidth, float sceneHeight);

    State GetState() const { return state; }
    AdSize Size() const { return size; }
    AdPosition Position() const { return position; }
    Node* Strip() const { return strip.Get(); }

private:
    void UpdateStrip();
    void BuildStrip();

    std::shared_ptr<SimulatedAdNetwork> network;
    std::string adUnitId;
    AdSize size;
    AdPosition position;
    State state = State::Idle;
    bool wantShown = true;
    float loadLeft = 0;
    Handle<Node> strip;
};

}  // namespace nadi
