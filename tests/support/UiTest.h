/*
 * Plays a finger on the canvas: each gesture sets the input and then steps one frame, so the
 * engine has handled it before the next call. A Tap therefore spans two frames.
 */
#pragma once

#include "engine/input/Input.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Ui.h"
#include "support/EngineTest.h"

namespace varnock {

// A canvas on a screen with one pixel to the unit, and a finger.
class UiTest : public EngineTest {
protected:
    UiTest() : root(Scenes::Persistent().AddChild("canvas"))
    {
        Application::Instance().SetScreenSize(ui::referenceSize);
        ui::MakeCanvas(root);
        root.Wake();
    }

    void Press(Vec2 point)
    {
        input::Input::Instance().Press(point);
        Step();
    }
    void Move(Vec2 point)
    {
        input::Input::Instance().Move(point);
        Step();
    }
    void Release()
    {
        input::Input::Instance().Release();
        Step();
    }
    void Tap(Vec2 point)
    {
        Press(point);
        Release();
    }
    // Aims at where the widget's centre is now, before the frame that the press steps.
    void Tap(Component& widget) { Tap(ui::Rect::Of(widget.GetObject()).ScreenArea().Centre()); }

    Object& root;
};

}  // namespace varnock
