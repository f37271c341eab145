#!/usr/bin/env python3
"""Writes assets/Talk/<locale>/Talk_Nights.json: the night watch's dialogue in the three languages, one
story across the four nights. Run from the repository root; the output is committed as text."""
import json
import os

# group: [(speaker key, zh-CN, zh-HK, en)]
ME = ("我", "我", "Me")
VOICE = ("电话里的声音", "電話裡的聲音", "Voice on the phone")
GROUPS = {
    "InitEnter": [
        (ME, "二十三楼。这栋楼的夜班只剩我一个人。", "二十三樓。這棟樓的夜班只剩我一個人。", "Floor twenty-three. I'm the only night shift this building has left."),
        (ME, "监控室在走廊尽头。先过去。", "監控室在走廊盡頭。先過去。", "The security room is at the end of the corridor. Get there first."),
    ],
    "Manager_0_0": [
        (VOICE, "你到了？很好。听着，规矩只有几条。", "你到了？很好。聽著，規矩只有幾條。", "You made it? Good. Listen, there are only a few rules."),
        (VOICE, "十一点半整会停一次电，几秒后备用电源接上，但只够撑到午夜，省着用。",
         "十一點半整會停一次電，幾秒後後備電源接上，但只夠撐到午夜，省著用。",
         "At half past eleven the power drops. The backup comes on a few seconds later, and it only just lasts till midnight. Spend it carefully."),
        (VOICE, "桌上的监控能看各层。门边的按钮关走廊的门，关着的门什么都进不来，但很耗电。",
         "桌上的監控能看各層。門邊的按鈕關走廊的門，關著的門甚麼都進不來，但很耗電。",
         "The monitor on the desk shows every floor. The buttons by the doors close the corridors; nothing gets through a closed door, but they eat power."),
        (VOICE, "要是听见有东西在走廊里走……躲进柜子或者床底。有些东西看不见你就会离开。",
         "要是聽見有東西在走廊裡走……躲進櫃子或者床底。有些東西看不見你就會離開。",
         "If you hear something walking the corridors... get into the locker or under the bed. Some of them leave when they can't see you."),
        (VOICE, "有些不会。", "有些不會。", "Some don't."),
        (ME, "……什么东西？喂？", "……甚麼東西？喂？", "...Some what? Hello?"),
    ],
    "Start_0": [
        (VOICE, "又是你。规矩没变：省电，看监控，听见脚步就躲。", "又是你。規矩沒變：省電，看監控，聽見腳步就躲。",
         "You again. The rules haven't changed: save power, watch the monitor, hide when you hear steps."),
    ],
    "OutDoorBell_UnActive": [
        (ME, "门铃。现在没有人按。", "門鈴。現在沒有人按。", "The doorbell. Nobody is ringing it now."),
    ],
    "Level_1_BellRing": [
        (ME, "门外……没有人。可铃刚才明明在响。", "門外……沒有人。可鈴剛才明明在響。", "Nobody outside... but it was ringing a moment ago."),
        (ME, "有什么东西在往这边走。是铃声把它引来的吗？", "有甚麼東西在往這邊走。是鈴聲把它引來的嗎？", "Something is coming this way. Did the bell call it?"),
    ],
    "Totem_Appear": [
        (ME, "柜子旁边……地上长出了个东西。木头？还是肉？", "櫃子旁邊……地上長出了個東西。木頭？還是肉？", "Something grew out of the floor by the locker. Wood? Flesh?"),
        (ME, "电量掉得更快了。它在吸电。得把它弄掉。", "電量掉得更快了。它在吸電。得把它弄掉。",
         "The power is draining faster. It's feeding on it. I have to break it."),
    ],
    # A night's new danger, said once a visit as that night begins.
    "Night_Bell": [
        (ME, "门铃……这个时候？外面不该有人。", "門鈴……這個時候？外面不該有人。", "The doorbell... at this hour? Nobody should be out there."),
        (ME, "铃声会传遍整层楼。最好去门口应一下，别让它把别的东西引过来。",
         "鈴聲會傳遍整層樓。最好去門口應一下，別讓它把別的東西引過來。",
         "That ringing carries through the whole floor. I'd better answer it at the door before it calls something here."),
    ],
    "Meet_Mouth": [
        (ME, "今晚走廊里有个更重的东西在走。隔着门都能听到它喘气。", "今晚走廊裡有個更重的東西在走。隔著門都能聽到它喘氣。",
         "Something heavier is walking the corridors tonight. I can hear it breathing through the doors."),
        (ME, "躲起来骗不过它。它靠近哪扇门，就关哪扇门；它走了再打开，不然电撑不到午夜。",
         "躲起來騙不過它。它靠近哪扇門，就關哪扇門；它走了再打開，不然電撐不到午夜。",
         "Hiding won't fool that one. When it comes near a door, I shut that door, and open it once it's gone, or the power won't last."),
    ],
    "Meet_Tentacle": [
        (ME, "天花板里有东西在爬。刮擦声，然后是很长的安静。", "天花板裡有東西在爬。刮擦聲，然後是很長的安靜。",
         "Something is crawling in the ceiling. Scraping, then a long silence."),
        (ME, "要是它从这间屋顶垂下来，关门没用。钻到床下或者柜子里，等它缩回去。",
         "要是它從這間屋頂垂下來，關門沒用。鑽到床下或者櫃子裡，等它縮回去。",
         "If it drops into this room, no door will help. Under the bed or into the locker, and wait till it pulls back up."),
    ],
    "Unwork": [
        (ME, "这里用不上这个。", "這裡用不上這個。", "That's no use here."),
    ],
    "Elevator_Closed": [
        (ME, "电梯不会再上来了。天亮之前我走不了。", "電梯不會再上來了。天亮之前我走不了。", "The elevator won't come back up. I'm not leaving before morning."),
    ],
}
LOCALES = ("zh-CN", "zh-HK", "en")


def main():
    for i, loc in enumerate(LOCALES):
        data = {"sentenceGroupDatas": [
            {"name": name, "sentenceDatas": [{"isBranch": False, "name": who[i], "sentence": line[i]} for who, *line in lines]}
            for name, lines in GROUPS.items()]}
        os.makedirs('assets/Talk/%s' % loc, exist_ok=True)
        with open('assets/Talk/%s/Talk_Nights.json' % loc, 'w') as f:
            json.dump(data, f, ensure_ascii=False, indent=2)
            f.write('\n')


main()
