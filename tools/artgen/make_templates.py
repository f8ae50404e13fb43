#!/usr/bin/env python3
"""Writes the gameplay templates that use artgen's pictures: the five tiles with their looks, the
clear bursts, the completion burst, the star token, the red-packet decoration, the tap ripple and
the clear feedback window. Run from the repository root: tools/artgen/make_templates.py"""
import json
import math
import os

B = 'content/Assets/Res/AssetBundle/FolderBundle/'
P = 'Assets/Res/AssetBundle/FolderBundle/'
COLOURS = {'red': '#FF4D6A', 'yellow': '#FFC21A', 'blue': '#2E9BFF', 'green': '#35C96A',
           'purple': '#A25BFF'}
LIGHT = {'red': '#FFB3C0', 'yellow': '#FFE9A0', 'blue': '#A8D6FF', 'green': '#A9F0BF',
         'purple': '#D9BCFF'}


def write(path, obj):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        f.write(json.dumps(obj, indent=2, ensure_ascii=False) + '\n')


def transform(pos=(0, 0, 0), scale=None):
    c = {"type": "Engine.Transform", "localPosition": list(pos)}
    if scale:
        c["localScale"] = list(scale)
    return c


def sprite(path, order, color=None):
    c = {"type": "Engine.SpriteRenderer", "sprite": path, "sortingOrder": order}
    if color:
        c["color"] = color
    return c


def node(name, pos, scale, picture, order, color=None, layer=None):
    n = {"name": name, "components": [transform(pos, scale), sprite(picture, order, color)]}
    if layer is not None:
        n["layer"] = layer
    return n


def ring_of(count, radius, phase=0.0):
    for i in range(count):
        a = i * 2 * math.pi / count + phase
        yield i, (radius * math.cos(a), radius * math.sin(a), 0)


def tiles_and_bursts():
    for name, col in COLOURS.items():
        write(B + f'Prefab/block_{name}.prefab', {"name": f"block_{name}", "components": [
            transform(), sprite(P + f'Prefab/block_{name}.png', 0),
            {"type": "Engine.BoxCollider2D", "size": [1.15, 1.15]},
            {"type": "TileLooks", "pressed": P + f'Prefab/block_{name}_pressed.png',
             "highlighted": P + f'Prefab/block_{name}_light.png'}]})
        # Pieces at scale 1 and without spin: the renderer draws unscaled, unturned pictures
        # fastest, and a clear shows up to ten bursts at once.
        kids = [node("Glow", (0, 0, 0), None, P + 'Effects/burst_glow.png', 30, LIGHT[name] + 'FF'),
                node("Ring", (0, 0, 0), (1.3, 1.3, 1), P + 'Effects/ring.png', 31, '#FFFFFFF0')]
        for i, pos in ring_of(10, 0.12, 0.3):
            kids.append(node(f"Shard{i}", pos, None, P + 'Effects/burst_shard.png', 32, col))
        for i, pos in ring_of(4, 0.22, 0.8):
            kids.append(node(f"Spark{i}", pos, None, P + 'Effects/sparkle.png', 33))
        write(B + f'Effects/boom_{name}.prefab', {"name": f"boom_{name}", "components": [
            transform(), {"type": "ParticleBurst", "duration": 0.8, "startLifetime": 0.8,
                          "speed": 4.6, "gravity": 8, "spin": 0}], "children": kids})


def completion():
    kids = [node("Rays", (0, 0, 0), (1.9, 1.9, 1), P + 'Effects/rays.png', 40, '#FFFFFFCC'),
            node("Glow", (0, 0, 0), (5, 5, 1), P + 'Effects/glow.png', 41, '#FFF3B0D9'),
            node("Ring", (0, 0, 0), (3, 3, 1), P + 'Effects/ring.png', 42, '#FFFFFFCC')]
    colours = list(COLOURS.values())
    for i, pos in ring_of(28, 0.4):
        kids.append(node(f"Confetti{i}", pos, (1.4, 1.4, 1), P + 'Effects/shard.png', 43,
                         colours[i % 5]))
    for i, pos in ring_of(8, 0.5, 0.2):
        kids.append(node(f"Spark{i}", pos, (1.3, 1.3, 1), P + 'Effects/sparkle.png', 44))
    write(B + 'Effects/wancheng.prefab', {"name": "wancheng", "components": [
        transform(), {"type": "ParticleBurst", "duration": 2, "startLifetime": 1.8, "speed": 7,
                      "gravity": 5, "spin": 300}], "children": kids})


def tokens():
    # The star flies to the main window's level text and is drawn by the UI camera (layer 5).
    write(B + 'Prefab/star.prefab', {"name": "star", "layer": 5, "components": [
        transform(scale=(0.7, 0.7, 1)), sprite(P + 'Prefab/star.png', 50), {"type": "Star"}]})
    write(B + 'Prefab/hongbao.prefab', {"name": "hongbao", "components": [
        transform(scale=(0.8, 0.8, 1)), sprite(P + 'Prefab/hongbao.png', 20)],
        "children": [node("_finger", (0.3, -0.3, 0), (0.5, 0.5, 1), P + 'Effects/sparkle.png', 21)]})
    write(B + 'Buildin/eff_click2.prefab', {"name": "eff_click2", "layer": 5, "components": [
        transform(), {"type": "ParticleBurst", "duration": 0.5, "startLifetime": 0.5}],
        "children": [node("Ring", (0, 0, 0), (0.8, 0.8, 1), P + 'Buildin/ripple.png', 100,
                          '#FFFFFFE6', 5),
                     node("Glow", (0, 0, 0), (0.6, 0.6, 1), P + 'Effects/glow.png', 99,
                          '#FFFFFF99', 5)]})


def feedback_window():
    # Full screen with nothing that takes a tap: the board stays playable under the praise.
    images = []
    for n in ['four', 'five', 'six', 'seven', 'eight']:
        images.append({"name": f"Img_{n}", "components": [
            {"type": "Engine.RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
             "anchoredPosition": [0, 360], "sizeDelta": [720, 260]},
            {"type": "Engine.Image", "sprite": P + f'UI/ClearBlockFeedbackWindow/Praise_{n}.png',
             "color": "#FFFFFF00", "raycastTarget": False}]})
    write(B + 'UI/ClearBlockFeedbackWindow/ClearBlockFeedbackWindow.prefab', {
        "name": "ClearBlockFeedbackWindow", "components": [
            {"type": "Engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
             "sizeDelta": [0, 0]},
            {"type": "Pellimorne.App.ClearBlockFeedbackWindow", "m_UIType": 4, "cameraKey": "",
             "m_PosZ": 0, "m_objectList": ["Img_four", "Img_five", "Img_six", "Img_seven",
                                           "Img_eight"]},
            {"type": "Engine.UIView", "showDuration": 0.18, "hideDuration": 0.2,
             "startScale": [0.6, 0.6, 1], "fade": True}],
        "children": images})


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), stretch=False):
    if stretch:
        return {"type": "Engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                "sizeDelta": [0, 0]}
    return {"type": "Engine.RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def image(picture, sliced=False, color="#FFFFFF", raycast=False):
    c = {"type": "Engine.Image", "sprite": picture, "color": color, "raycastTarget": raycast}
    if sliced:
        c["imageType"] = 1
    return c


def text(value, size, color="#FFFFFF", bold=True):
    c = {"type": "Engine.Text", "text": value, "fontSize": size, "color": color, "alignment": 4,
         "raycastTarget": False}
    if bold:
        c["fontStyle"] = 1
    return c


def ui(name, components, children=None):
    n = {"name": name, "components": components}
    if children:
        n["children"] = children
    return n


def button(name, pos, picture, label, extra=None):
    kids = [ui("Text", [rect(stretch=True), text(label, 52)])]
    if extra:
        kids.append(extra)
    return ui(name, [rect(pos=pos, size=(360, 130)), image(picture, True, raycast=True),
                     {"type": "Engine.Button", "transition": 1}], kids)


def level_finish_window():
    mw = P + 'UI/MainWindow/'
    lf = P + 'UI/LevelFinishWindow/'
    complete = ui("Complete", [rect(pos=(0, 0), size=(900, 1000))], [
        ui("Title", [rect(pos=(0, 430), size=(640, 120)), image(lf + 'Ribbon.png', True)],
           [ui("Text", [rect(stretch=True), text("过关成功", 60)])]),
        ui("BigStar", [rect(pos=(0, 200), size=(260, 260)), image(lf + 'BigStar.png')]),
        ui("SmallStarStart", [rect(pos=(0, 200), size=(10, 10))]),
        ui("SmallStar", [rect(pos=(0, 200), size=(80, 80)), image(mw + 'Star.png')]),
        ui("Txt_zongfen", [rect(pos=(0, -10), size=(700, 120)), text("0", 96, "#7B2CF0")]),
        ui("Label", [rect(pos=(0, -100), size=(700, 60)), text("总分", 44, "#9A86C8", False)]),
        button("Btn_NextLevel", (0, -330), mw + 'ButtonGreen.png', "下一关"),
    ])
    failed = ui("Failed", [rect(pos=(0, 0), size=(900, 1000))], [
        ui("Title", [rect(pos=(0, 430), size=(640, 120)), image(lf + 'Ribbon.png', True,
                                                                "#9AA6C8")],
           [ui("Text", [rect(stretch=True), text("挑战失败", 60)])]),
        ui("Txt_Zongfen2", [rect(pos=(0, 120), size=(700, 120)), text("0", 96, "#5B4A8A")]),
        ui("Label", [rect(pos=(0, 30), size=(700, 60)), text("总分", 44, "#9A86C8", False)]),
        ui("Hint", [rect(pos=(0, -120), size=(760, 60)),
                    text("差一点就过关了，再试一次吧！", 40, "#7A6AA8", False)]),
    ])
    dianshi = ui("Img_dianshi", [rect(pos=(-150, 0), size=(60, 60)), image(lf + 'Video.png')])
    panel = ui("Go_Panel", [rect(pos=(0, 40), size=(920, 1000)),
                            {"type": "Engine.UIView", "showDuration": 0.25, "hideDuration": 0.2,
                             "startScale": [0.8, 0.8, 1]}], [
        ui("Panel", [rect(stretch=True), image(lf + 'Panel.png', False, raycast=True)]),
        complete, failed,
    ])
    failed["children"] += [
        button("Btn_failedLevel", (-200, -330), mw + 'ButtonOrange.png', "重新开始"),
        button("Btn_failedLevel_continue", (200, -330), mw + 'ButtonGreen.png', "继续挑战",
               dianshi)]
    write(B + 'UI/LevelFinishWindow/LevelFinishWindow.prefab', {
        "name": "LevelFinishWindow", "components": [
            rect(stretch=True),
            {"type": "Pellimorne.App.LevelFinishWindow", "m_UIType": 4, "cameraKey": "",
             "m_PosZ": 0, "m_uiRoot": "Go_Panel",
             "m_objectList": ["Go_Panel/Complete/Btn_NextLevel", "Go_Panel/Failed/Btn_failedLevel",
                              "Go_Panel/Failed/Btn_failedLevel_continue",
                              "Go_Panel/Failed/Btn_failedLevel_continue/Img_dianshi",
                              "Go_Panel/Complete/Txt_zongfen", "Go_Panel/Failed/Txt_Zongfen2",
                              "Go_Panel/Complete", "Go_Panel/Failed", "Go_Panel"],
             "_complete": "Go_Panel/Complete", "_failed": "Go_Panel/Failed",
             "_bigStar": "Go_Panel/Complete/BigStar", "_smallStar": "Go_Panel/Complete/SmallStar",
             "_smallStarStartPoint": "Go_Panel/Complete/SmallStarStart"},
            {"type": "Engine.UIView", "showDuration": 0.2, "hideDuration": 0.2, "fade": True}],
        "children": [ui("Bg", [rect(stretch=True), {"type": "Engine.Image", "color": "#1A1230B3"}]),
                     panel]})


if __name__ == '__main__':
    tiles_and_bursts()
    completion()
    tokens()
    feedback_window()
    level_finish_window()
