# Writes the invitation poster window: a dimmed screen, the poster (the captured region: a sky
# with tumbling candy tiles, the game's badge, the player's avatar and greeting over a white card
# with the QR code and the invite code), and the save and share buttons under it.
#   python3 tools/uitemplates/share_window.py content/Assets/Res/AssetBundle/FolderBundle/UI/ShareWindow/ShareWindow.prefab
import os, sys; sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_template import *
SH = "Assets/Res/AssetBundle/FolderBundle/UI/ShareWindow/"
PW, PH = 820, 1340
def local(x, y, w, h):
    return rt(x, y, w, h, (0.5, 0.5), (0.5, 0.5))
def pill_btn(name, x, y, w, h, label, sprite):
    return node(name, [local(x, y, w, h), img(MW + sprite + ".png", kind=1, raycast=True), btn()],
                [node("Txt_" + name[4:], [stretch(), txt(label, 46)])])
poster = node("Go_SharePanel", [local(0, 80, PW, PH), {"type": "Engine.CanvasGroup"},
                                {"type": "Engine.UIView", "showDuration": 0.3, "hideDuration": 0.2,
                                 "startScale": [0.88, 0.88, 1], "fade": True}], [
    node("Img_PosterBg", [stretch(), img(SH + "PosterBg.png")]),
    node("Img_A", [local(0, 575, 120, 120), img(SH + "GameBadge.png")]),
    node("Txt_Title", [local(0, 468, 760, 90), txt("一起来玩方块消消乐", 62)]),
    node("Txt_Slogan", [local(0, 404, 760, 60), txt("边玩边领红包 · 好友一起赚", 38, "#FFF3C4", bold=False)]),
    node("Img_AvatarRing", [local(0, 250, 200, 200), img(SH + "AvatarRing.png")]),
    node("Img_Avatar", [local(0, 250, 150, 150), img(MW + "Avatar.png")]),
    node("Txt_Name", [local(0, 112, 760, 70), txt("Hi，我是", 50)]),
    node("Txt_Invite", [local(0, 52, 760, 56), txt("邀请你一起消方块，领现金红包", 36, "#FFE9F0", bold=False)]),
    node("Img_QRCard", [local(0, -200, 300, 300), img(SH + "QrCard.png")]),
    node("Img_QRCode", [local(0, -200, 240, 240), img()]),
    node("Img_Tempqrcode", [local(0, -200, 240, 240), img(SH + "FallbackQr.png")], active=False),
    node("Txt_Scan", [local(0, -385, 700, 56), txt("扫码下载 · 立即领取新人红包", 36, "#FF5A7A")]),
    node("Img_CodePill", [local(0, -500, 560, 96), img(SH + "CodePill.png")], [
        node("Txt_CodeLabel", [local(-140, 0, 220, 60), txt("我的邀请码", 32, "#B0577A", bold=False)]),
        node("Txt_InviteCode", [local(100, 0, 300, 70), txt("", 46, "#FF3D68")]),
    ]),
    node("Txt_Footer", [local(0, -598, 700, 44), txt("长按识别二维码，和我一起玩", 28, "#C9A3B4", bold=False)]),
    node("Go_LeftDownObj", [rt(0, 0, 0, 0, (0, 0), (0, 0))]),
])
close = node("Btn_close", [local(380, 812, 96, 96), img(MW + "ButtonRound.png", color="#FFFFFF", kind=1, raycast=True), btn()],
             [node("Txt_X", [stretch(), txt("×", 64, "#7B5CFF")])])
window = {"name": "ShareWindow", "components": [stretch(), {"type": "Engine.CanvasGroup"},
          {"type": "Engine.UIView", "showDuration": 0.2, "hideDuration": 0.18, "fade": True}],
          "children": [node("Img_Dim", [stretch(), img(color="#140A33CC", raycast=True)]), poster, close,
                       pill_btn("Btn_Save", -205, -700, 360, 130, "保存图片", "ButtonOrange"),
                       pill_btn("Btn_Share", 205, -700, 360, 130, "分享给好友", "ButtonGreen")]}
p = paths(window)
window["components"].append({"type": "Pellimorne.App.ShareWindow", "m_UIType": 4,
    "cameraKey": "", "m_PosZ": 0,
    "m_objectList": [p[n] for n in ["Btn_close", "Btn_Save", "Btn_Share", "Go_SharePanel", "Txt_Name",
                                    "Go_LeftDownObj", "Img_QRCode", "Img_Tempqrcode", "Img_Avatar",
                                    "Img_A", "Txt_InviteCode"]]})
save(window, sys.argv[1])
