#pragma once
namespace nadi {
class Engine;

// Draws the engine's scene; called once per frame in the render phase.
class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual void Render(Engine& engine) = 0;
};

}  // namespace nadi
