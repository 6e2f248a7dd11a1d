#pragma once
// Speech that only writes what would be said to the log, for as long as the
// program has no voice of its own.
#include "platform/services/ISpeech.h"

namespace nadi {

class LoggingSpeech final : public ISpeech {
public:
    void Initialize(std::string_view locale) override;
    void Stop() override;
    void Queue(std::string_view text) override;
    void Shutdown() override;
};

}  // namespace nadi
