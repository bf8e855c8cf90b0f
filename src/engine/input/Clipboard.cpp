/*
 * Reads and writes the system clipboard through SDL once its video subsystem runs, and otherwise
 * falls back on a string held by the service.
 */
#include "engine/input/Clipboard.h"

#include "engine/base/Log.h"

#include <SDL.h>

namespace varnock::input {

namespace {

bool HasSystemClipboard()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

std::string Clipboard::GetText()
{
    if (!HasSystemClipboard())
        return Instance().text;
    char* pasted = SDL_GetClipboardText();
    // The text is copied before the buffer goes back to SDL.
    std::string text = pasted ? pasted : "";
    SDL_free(pasted);
    return text;
}

void Clipboard::SetText(const std::string& text)
{
    if (!HasSystemClipboard())
        Instance().text = text;
    else if (SDL_SetClipboardText(text.c_str()) != 0)
        Log::Error("The clipboard cannot be written: {}", SDL_GetError());
}

}  // namespace varnock::input
