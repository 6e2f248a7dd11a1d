#pragma once
// What the simulated ads share: the engine they draw on, the settings that
// switch them off or thin their fill, their own random source, and how long a
// load takes in real time.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Random.h"
#include "platform/services/IAds.h"

namespace nadi {

class Engine;
class ISettings;
class Node;

class SimulatedAdNetwork {
public:
    static constexpr const char* kEnabledSetting = "AdsEnabled";    // 0: nothing ever loads
    static constexpr const char* kFillRateSetting = "AdsFillRate";  // share of loads that fill, 0..1

    explicit SimulatedAdNetwork(std::uint32_t seed) : rng(seed) {}

    // A request's extras as its log line shows them ("no extras" when it has none).
    static std::string Describe(const AdRequest& request);

    Engine* engine = nullptr;
    std::shared_ptr<ISettings> settings;  // when empty, the engine's
    std::optional<float> fillRateOverride;
    float loadDelay = 1.0f;  // real seconds from Load to its result

    // The outcome of one load: nothing when it fills, else why it did not.
    std::optional<std::string> DrawLoad();
    float FillRate() const;
    bool Enabled() const;

    // The yellow "廣告" badge both kinds of ad wear, on a node already placed.
    static void AddBadge(Node& badge, Engine& engine, float fontSize);

private:
    const ISettings* Settings() const;
    Random rng;
};

}  // namespace nadi
