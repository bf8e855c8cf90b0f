/*
 * Draws a chest on a progress bar and plays its opening: the closed picture rattles for 0.45 s,
 * and the end of the shake swaps in the open one and fires the confetti.
 */
#include "meta/widgets/ProgressChest.h"

#include "core/sound/SoundManager.h"

namespace varnock::meta {

std::string ProgressChest::SpriteOf(std::string_view kind, bool open)
{
    return fmt::format("meta/chest_{}{}", kind, open ? "_open" : "");
}

ProgressChest& ProgressChest::Create(ui::Parent parent, std::string kind, float size)
{
    auto& chest = ui::Add<ProgressChest>(parent, "chest").Size(size, size);
    // Reads the kind before the next line moves it away.
    chest.image = ui::AddImage(chest, "image", SpriteOf(kind));
    chest.kind = std::move(kind);
    chest.openVfx = ui::AddParticles(chest, "openVfx", ui::ParticleStyle::Confetti());
    chest.openVfx->style.count = 20;
    return chest;
}

void ProgressChest::Open()
{
    // Shuts a chest that was opened before, so that it can play again.
    SetOpen(false);
    core::SoundManager::PlaySoundEffect("chest_progress");
    tween::PunchScale(image->GetObject(), 0.35f, rattleSeconds, 1);
    tween::ShakeRotation(image->GetObject(), {0, 0, 14}, rattleSeconds).OnComplete(*this, [this] {
        SetOpen(true);
        openVfx->Play();
    });
}

}  // namespace varnock::meta
