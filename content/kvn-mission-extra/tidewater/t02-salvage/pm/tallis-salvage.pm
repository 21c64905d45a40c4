from: tallis

Hack buoy-router and seawall,
click them on the map, then
hack salvage-atm and connect.
Your account must reach
3600 dollars.
