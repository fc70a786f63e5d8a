#include "Engine.h"

Engine::Engine (const PluginParameter* parameters) : params (parameters) {}

void Engine::prepare (double newSampleRate) { sampleRate = newSampleRate; }
void Engine::flipAntiDenormal() noexcept {}
void Engine::beginBlock (float) noexcept {}
void Engine::process (float* const*, int, int, int) noexcept {}
void Engine::handleNote (int, int, bool) noexcept {}
